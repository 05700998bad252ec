// The browser page's save notices go through the translation table: a Russian device reads each in
// Russian from the shipped data/ru.txt, an English one reads them as written.
#include <gtest/gtest.h>

#include <string>

#include "game/content/data_paths.h"
#include "game/shell/boot/save_writer_notices.h"
#include "game/shell/localization/localization_test_support.h"

namespace {

using Notice = engine::SaveWriterRule::Notice;
using localization_test::LocalizationWorld;

TEST(SaveWriterNotices, EachNoticeIsShownInTheDevicesLanguage) {
    const std::string shipped = localization_test::read_file(game::data_path("ru.txt"));
    ASSERT_FALSE(shipped.empty());
    struct Case {
        Notice notice;
        std::string english, russian;
    };
    const Case cases[] = {
        {Notice::OpenElsewhere,
         "Redline is open in another tab or window: progress made here is not saved. Close this one to keep "
         "playing there.",
         "REDLINE ОТКРЫТ В ДРУГОЙ ВКЛАДКЕ ИЛИ ОКНЕ: ПРОГРЕСС ЗДЕСЬ НЕ СОХРАНЯЕТСЯ. ЗАКРОЙТЕ ЭТУ, ЧТОБЫ "
         "ИГРАТЬ "
         "ТАМ."},
        {Notice::CannotSave,
         "This browser does not let the game keep its data: progress cannot be saved and is lost when the "
         "page closes.",
         "ЭТОТ БРАУЗЕР НЕ ДАЁТ ИГРЕ ХРАНИТЬ ДАННЫЕ: ПРОГРЕСС НЕ СОХРАНЯЕТСЯ И ПРОПАДЁТ, КОГДА СТРАНИЦА "
         "ЗАКРОЕТСЯ."},
        {Notice::SavingHere, "SAVING HERE NOW", "ТЕПЕРЬ ПРОГРЕСС СОХРАНЯЕТСЯ ЗДЕСЬ"},
        {Notice::StorageFull,
         "The browser's storage for this site is full: progress cannot be saved until space is freed.",
         "ХРАНИЛИЩЕ БРАУЗЕРА ДЛЯ ЭТОГО САЙТА ЗАПОЛНЕНО: ПРОГРЕСС НЕ СОХРАНИТСЯ, ПОКА НЕ ОСВОБОДИТСЯ МЕСТО."},
    };
    for (const std::string language : {"English", "Russian"}) {
        LocalizationWorld world(language);
        localization_test::write_file(world.shipped_translation_file(), shipped);
        world.add_manager().Load_Localization();  // as the scene does once built
        for (const Case& c : cases) {
            SCOPED_TRACE(language + ": " + c.english);
            EXPECT_EQ(game::save_writer_notice(c.notice), language == "Russian" ? c.russian : c.english);
        }
    }
}

}  // namespace
