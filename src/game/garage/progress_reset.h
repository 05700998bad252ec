#pragma once
// A new game on the settings' "ResetProgress": every progress value goes, and so do the files that
// hold progress beside the store (the time-trial ghosts), so no old best or ghost shows afterwards. The
// ghosts are set aside before the store is wiped, so no kill leaves a new game beside an old ghost.
// Preferences, the controls, save exports and the sound cache stay.
#include <filesystem>

namespace game {

/// Deletes the progress and saves the empty store; false when some progress file could not be removed
/// (the values are gone all the same).
bool reset_progress(const std::filesystem::path& data_folder);

}  // namespace game
