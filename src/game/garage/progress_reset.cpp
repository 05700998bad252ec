/*
 * Saves the emptied store before touching the ghost files, so a failed deletion cannot bring old
 * values back.
 */
#include "game/garage/progress_reset.h"

#include "game/race/ghost_file.h"
#include "game/shell/store/progress_store.h"

namespace game {

bool reset_progress(const std::filesystem::path& data_folder) {
    ProgressStore& store = ProgressStore::instance();
    store.DeleteAll();
    store.Save();
    return delete_ghosts(data_folder);
}

}  // namespace game
