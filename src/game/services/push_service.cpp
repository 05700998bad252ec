/*
 * Logs push calls instead of reaching a push provider, and answers the permission prompt with a
 * value fixed at construction. The answer is synchronous: the callback has finished before the
 * prompt call returns, so a caller must have its own state ready before asking.
 */
#include "game/services/push_service.h"

#include "engine/core/log.h"
#include "game/services/secret_note.h"

namespace game {
namespace {
const char* on_off(bool on) {
    return on ? "on" : "off";
}
const char* display_name(PushInFocusDisplay display) {
    switch (display) {
        case PushInFocusDisplay::None:
            return "none";
        case PushInFocusDisplay::InAppAlert:
            return "in-app alert";
        case PushInFocusDisplay::Notification:
            return "notification";
    }
    return "?";
}
}  // namespace

void LoggedPushService::start(const std::string& app_id, std::function<void(const PushOpened&)> on_opened,
                              const PushSettings& settings) {
    on_opened_ = std::move(on_opened);
    engine::log_line("push: started ", secret_note(app_id), ", auto prompt ", on_off(settings.auto_prompt),
                     ", in-app launch links ", on_off(settings.in_app_launch_urls), ", in focus ",
                     display_name(settings.in_focus_display));
}

void LoggedPushService::prompt_for_permission(std::function<void(bool accepted)> on_answer) {
    engine::log_line("push: permission asked, answer ", permission_answer_ ? "true" : "false");
    // An empty callback is allowed here; calling an empty std::function would throw
    // std::bad_function_call.
    if (on_answer) on_answer(permission_answer_);
}

}  // namespace game
