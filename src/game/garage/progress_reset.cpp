#include "game/garage/progress_reset.h"

#include "game/race/ghost_file.h"
#include "game/shell/store/progress_store.h"

namespace game {

// What belongs to the old progress goes out of sight first: a kill at any moment then leaves the old
// progress (whole, or without its ghosts, which the next runs record again) or the new game with none,
// never the new game racing an old ghost.
bool reset_progress(const std::filesystem::path& data_folder) {
    const bool aside = set_ghosts_aside(data_folder);
    ProgressStore& store = ProgressStore::instance();
    store.DeleteAll();
    store.Save();
    return delete_ghosts(data_folder) && aside;
}

}  // namespace game
