#pragma once
// Telling the player that this run's progress could not be saved, so it is never lost without a word:
// in the log at every exit, and in a message window over the game's window before it closes.
#include <string>

struct SDL_Window;

namespace app {

/// The exit status of a run without a window that finds another copy of the game writing its folder.
constexpr int kExitWriterElsewhere = 4;
/// What the player is told when another copy of the game writes `data_dir` (one line).
std::string writer_elsewhere_text(const std::string& data_dir);

/// Logs that the progress of this run could not be saved into `data_dir`.
void report_unsaved_progress(const std::string& data_dir);
/// Called as the window loop ends: a last try at saving, and when progress is still held only in memory,
/// a message window over `window` says so (it returns once the player closes it).
void warn_on_screen_if_unsaved(SDL_Window* window);

}  // namespace app
