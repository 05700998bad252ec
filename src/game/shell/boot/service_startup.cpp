#include "game/shell/boot/service_startup.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/services/platform_traits.h"
#include "game/services/services.h"
#include "game/shell/boot/build_settings.h"

namespace game {
namespace {

void activate_social_app() {
    SocialSdk* social = services().social.get();
    if (!social) return;
    if (social->is_initialized())
        social->activate_app();
    else
        engine::log_line("social SDK failed to initialise");
}

// The SDK's own screens cover the game: it pauses until they are gone.
void on_social_hide_game(bool shown) {
    // The callback may run when no engine exists, so that is checked first. Showing the game sets
    // the scale to 1, whatever it was before.
    if (engine::Engine::exists()) engine::time().time_scale = shown ? 1.f : 0.f;
}

void start_social() {
    SocialSdk* social = services().social.get();
    if (!social) return;
    if (social->is_initialized())
        social->activate_app();
    else
        social->initialize(activate_social_app, on_social_hide_game);
}

void start_push() {
    PushService* push = services().push.get();
    if (!push) return;
    PushSettings settings;
    // Off because the permission is asked for explicitly once start has returned.
    settings.auto_prompt = false;
    settings.in_app_launch_urls = false;
    settings.in_focus_display = PushInFocusDisplay::Notification;
    push->start(
        build_settings().push_app_id(), [](const PushOpened&) {}, settings);
    push->prompt_for_permission(
        [](bool accepted) { engine::log_line("push permission answer: ", accepted ? "true" : "false"); });
}

}  // namespace

void start_services() {
    if (platform_traits().starts_social_sdk) start_social();
    if (AnalyticsService* analytics = services().analytics.get()) analytics->initialize();
    start_push();
}

}  // namespace game
