#pragma once
// Telling the player that this run's progress could not be saved, so it is never lost without a word:
// in the log at every exit, and in a message window over the game's window before it closes.
#include <string>

struct SDL_Window;

namespace app {

/// Logs that the progress of this run could not be saved into `data_dir`.
void report_unsaved_progress(const std::string& data_dir);
/// Called as the window loop ends: a last try at saving, and when progress is still held only in memory,
/// a message window over `window` says so (it returns once the player closes it).
void warn_on_screen_if_unsaved(SDL_Window* window);

}  // namespace app
