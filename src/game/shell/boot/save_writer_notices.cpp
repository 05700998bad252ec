#include "game/shell/boot/save_writer_notices.h"

#include "game/shell/localization/run_time_text.h"

namespace game {

std::string_view save_writer_notice_english(engine::SaveWriterRule::Notice notice) {
    using Notice = engine::SaveWriterRule::Notice;
    switch (notice) {
        case Notice::OpenElsewhere:
            return "Redline is open in another tab or window: progress made here is not saved. Close this "
                   "one "
                   "to keep playing there.";
        case Notice::CannotSave:
            return "This browser does not let the game keep its data: progress cannot be saved and is lost "
                   "when the page closes.";
        case Notice::SavingHere:
            return "SAVING HERE NOW";
        case Notice::StorageFull:
            return "The browser's storage for this site is full: progress cannot be saved until space is "
                   "freed.";
    }
    return "";
}

std::string save_writer_notice(engine::SaveWriterRule::Notice notice) {
    return run_time_text(save_writer_notice_english(notice));
}

}  // namespace game
