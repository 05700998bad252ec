#pragma once
// Telling the player that this run's progress could not be saved: in the log, on standard error and,
// when the game ran in a window, in a message window, so it is never lost without a word.
#include <string>

namespace app {

/// `data_dir` is the folder that could not be written.
void report_unsaved_progress(const std::string& data_dir, bool in_window);

}  // namespace app
