#include "app/unsaved_notice.h"

#include <SDL.h>

#include <iostream>

#include "engine/core/log.h"

namespace app {

void report_unsaved_progress(const std::string& data_dir, bool in_window) {
    const std::string text = "This session's progress could not be saved: the save folder " + data_dir +
                             " could not be written (read-only or full). What was saved before is kept.";
    engine::log_line("redline: ", text);
    std::cerr << "redline: " << text << '\n';
    // The window is closed by now; a message window needs no video set up and fails harmlessly where
    // no screen can show it.
    if (in_window && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Redline: progress not saved",
                                              text.c_str(), nullptr) != 0)
        engine::log_line("redline: the message could not be shown: ", SDL_GetError());
}

}  // namespace app
