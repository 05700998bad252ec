// redline --export-save FILE / --import-save FILE: the progress store opened on the data folder, the
// file written or read, the store closed; no window, no engine, no scene.
#include <iostream>

#include "app/game_app.h"
#include "app/store_key.h"
#include "app/unsaved_notice.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/shell/store/progress_store.h"
#include "game/shell/store/save_export.h"
#include "game/shell/store/stored_value_ranges.h"

namespace app {

int run_save_transfer(const Options& o, const std::string& data_dir, std::ostream& out) {
    auto& store = game::ProgressStore::instance();
    store.open(data_dir, store_key_material());
    game::use_stored_ranges_from_content();
    if (store.writer_elsewhere()) {
        std::cerr << "redline: " << writer_elsewhere_text(data_dir) << '\n';
        store.close();
        return kExitWriterElsewhere;
    }
    const bool exporting = o.export_save.has_value();
    const game::SaveTransfer t =
        exporting ? game::export_save(*o.export_save) : game::import_save(*o.import_save);
    const bool saved = store.close();
    if (!t.ok) {
        std::cerr << "redline: " << (exporting ? "cannot export to " : "cannot import ") << t.path << ": "
                  << t.error << (exporting ? "" : "; the progress is unchanged") << '\n';
        return 1;
    }
    if (!saved) {
        std::cerr << "redline: the imported progress could not be saved in " << data_dir << '\n';
        return 1;
    }
    out << (exporting ? "exported " : "imported ") << t.values << " progress values "
        << (exporting ? "to " : "from ") << t.path << '\n';
    return 0;
}

}  // namespace app
