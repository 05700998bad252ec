#include "app/unsaved_notice.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/shell/store/progress_store.h"

namespace app {
namespace {
// Three short lines for the message window; the log takes them as one.
std::string unsaved_text(const std::string& data_dir, const char* line_break) {
    if (game::ProgressStore::instance().writer_elsewhere())
        return std::string("This session's progress was not saved.") + line_break +
               "Another copy of Redline is open on the save folder " + data_dir +
               " and only that one saves." + line_break + "What it saves is kept.";
    return std::string("This session's progress could not be saved.") + line_break + "The save folder " +
           data_dir + " could not be written (read-only or full)." + line_break +
           "What was saved before is kept.";
}
}  // namespace

std::string writer_elsewhere_text(const std::string& data_dir) {
    return "the game is already open on the data folder " + data_dir +
           "; this copy runs without writing: progress made here is not saved";
}

void report_unsaved_progress(const std::string& data_dir) {
    engine::log_line("redline: ", unsaved_text(data_dir, " "));
}

void warn_on_screen_if_unsaved(SDL_Window* window) {
    auto& store = game::ProgressStore::instance();
    // Has to come before the question below: a retry that succeeds clears the need for a message.
    store.retry_saving();
    if (!store.unsaved()) return;
    const std::string text = unsaved_text(engine::Application::persistent_data_path(), "\n");
    // The box blocks until it is closed. If SDL cannot show it, the reason goes to the log.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Redline: progress not saved", text.c_str(),
                                 window) != 0)
        engine::log_line("redline: the message could not be shown: ", SDL_GetError());
}

}  // namespace app
