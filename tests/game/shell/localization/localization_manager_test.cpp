// The localization manager on a scene: which texts a table changes and into what, which fonts they get,
// the template file translators receive, and how bad files and an unwritable folder are survived.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/shell/localization/localization_test_support.h"
#include "game/shell/localization/run_time_text.h"
#include "game/shell/localization/translation_table.h"

namespace {

using localization_test::LocalizationWorld;
using localization_test::read_file;
using localization_test::write_file;

// Builds a small world for a device language, puts files and texts into it, adds the manager and
// compares what is then on screen or on disk. The order matters: adding the manager already
// detects the language, installs a shipped table and writes the template, while Load_Localization
// reads ru.txt or the preset and changes the texts. Files and texts therefore come before the
// manager, and a preset is set between the two steps. Most tests run a list of cases, each in a
// fresh world.
struct TranslationCase {
    const char* name;
    std::string device_language;
    std::optional<std::string> file;                         ///< ru.txt in the data folder, when there is one
    std::string preset;                                      ///< the scene's lang_data
    std::vector<std::pair<std::string, std::string>> texts;  ///< on screen before → after
    std::vector<std::string> languages = {"English", "Russian"};
};

// The culture of the language steers both case changes. Under Turkish, TIME becomes tıme in lower
// case, so it takes zaman and not the entry for time, and iyi is shown as İYİ. Under Russian the
// same iyi is shown as IYI.
TEST(LocalizationManager, TranslatesWholeTextsByTheTable) {
    const std::string table = "play=igrat;garage=garazh";
    // Entries are tried once each, in table order, against the text as it stands at that moment.
    // With play=garage;garage=garazh, Play becomes GARAGE, which the second entry matches in lower
    // case and turns into GARAZH. With the two entries swapped, garage has already been passed
    // when Play turns into GARAGE, so that text stays.
    const std::vector<TranslationCase> cases = {
        {"the source language changes nothing even with ru.txt there",
         "English",
         table,
         "",
         {{"Play", "Play"}, {"Garage", "Garage"}}},
        {"a language not in the list is English", "German", table, table, {{"Play", "Play"}}},
        {"case-blind whole-text match, shown in upper case",
         "Russian",
         table,
         "",
         {{"Play", "IGRAT"}, {"PLAY", "IGRAT"}, {"Garage", "GARAZH"}, {"Play now", "Play now"}}},
        {"the preset is used when there is no ru.txt",
         "Russian",
         std::nullopt,
         "play=igrat",
         {{"Play", "IGRAT"}}},
        {"ru.txt replaces the preset", "Russian", "play=igrat", "play=wrong", {{"Play", "IGRAT"}}},
        {"an empty ru.txt replaces the preset and stops", "Russian", "", "play=igrat", {{"Play", "Play"}}},
        {"an untranslated template blanks every match to one space",
         "Russian",
         "play= ;garage= ;",
         "",
         {{"Play", " "}, {"GARAGE", " "}, {"Settings", "Settings"}}},
        {"one space may follow a separator",
         "Russian",
         "play=igrat; garage=garazh",
         "",
         {{"Play", "IGRAT"}, {"Garage", "GARAZH"}}},
        {"a second space belongs to the key",
         "Russian",
         "play=igrat;  garage=garazh",
         "",
         {{"Garage", "Garage"}, {" Garage", "GARAZH"}}},
        {"an entry without = leaves its text alone",
         "Russian",
         "play;garage=garazh",
         "",
         {{"Play", "Play"}, {"Garage", "GARAZH"}}},
        {"text after a second = is ignored", "Russian", "play=igrat=later", "", {{"Play", "IGRAT"}}},
        {"a space after = belongs to the translation", "Russian", "play= igrat", "", {{"Play", " IGRAT"}}},
        {"a trailing separator is harmless", "Russian", "play=igrat;", "", {{"Play", "IGRAT"}}},
        {"a translation equal to a later key is translated again",
         "Russian",
         "play=garage;garage=garazh",
         "",
         {{"Play", "GARAZH"}, {"Garage", "GARAZH"}}},
        {"an earlier key is not looked at again",
         "Russian",
         "garage=garazh;play=garage",
         "",
         {{"Play", "GARAGE"}}},
        {"the same key twice: the rewritten text meets the second entry",
         "Russian",
         "play=play;play=igrat",
         "",
         {{"Play", "IGRAT"}}},
        {"line breaks belong to the key",
         "Russian",
         "start\nrace=poekhali",
         "",
         {{"START\nRACE", "POEKHALI"}, {"Start race", "Start race"}}},
        {"Cyrillic is upper-cased",
         "Russian",
         "play=играть;гараж=garazh",
         "",
         {{"Play", "ИГРАТЬ"}, {"ГАРАЖ", "GARAZH"}}},
        {"Turkish culture: dotted and dotless i",
         "Turkish",
         "oyna=iyi;tıme=zaman;time=yanlış",
         "",
         {{"OYNA", "İYİ"}, {"TIME", "ZAMAN"}},
         {"English", "Turkish"}},
        {"English culture: plain i", "Russian", "oyna=iyi", "", {{"OYNA", "IYI"}}},
        {"a byte-order mark does not stick to the first key",
         "Russian",
         "\xEF\xBB\xBFplay=igrat",
         "",
         {{"Play", "IGRAT"}}},
        {"invalid bytes become U+FFFD and the rest still works",
         "Russian",
         "play=ig\xFFrat;\xC3=x;garage=garazh\xE2\x82",
         "",
         {{"Play", "IG\xEF\xBF\xBDRAT"}, {"Garage", "GARAZH\xEF\xBF\xBD"}}},
    };
    for (const TranslationCase& c : cases) {
        SCOPED_TRACE(c.name);
        LocalizationWorld world(c.device_language);
        // No file and an empty file are different cases: without one the preset counts, while an
        // empty one replaces the preset and leaves nothing to translate.
        if (c.file) write_file(world.translation_file(), *c.file);
        std::vector<engine::Text*> labels;
        for (const auto& [before, after] : c.texts) labels.push_back(world.add_text(before));
        // The two empty font slots belong to the two languages and leave the fonts alone, so these
        // cases are about text only.
        game::localization_manager& manager = world.add_manager(c.languages, {"", ""});
        // The preset goes in after the manager has woken and before the load, which overwrites it
        // when there is a ru.txt.
        manager.lang_data = c.preset;
        manager.Load_Localization();
        for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->text, c.texts[i].second) << i;
    }
}

TEST(LocalizationManager, DetectsTheDeviceLanguageAmongTheSupportedOnes) {
    struct Case {
        std::string device;
        std::vector<std::string> languages;
        int lang_index;
        std::string lang;
    };
    // When a language is listed twice the last match wins, so Russian in the third place gives
    // index 2. Without a match the result is index 0 and the name English, so with Russian listed
    // first the index and the name do not belong together.
    const std::vector<Case> cases = {
        {"Russian", {"English", "Russian"}, 1, "Russian"},
        {"English", {"English", "Russian"}, 0, "English"},
        {"German", {"English", "Russian"}, 0, "English"},
        {"German", {"Russian", "English"}, 0, "English"},  // no match: English, even if element 0 differs
        {"Russian", {"English", "Russian", "Russian"}, 2, "Russian"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        LocalizationWorld world(c.device);
        // No load is needed here, because the language is already settled when the manager is
        // added. Three font slots cover the longest list.
        game::localization_manager& manager = world.add_manager(c.languages, {"", "", ""});
        EXPECT_EQ(manager.lang_index, c.lang_index);
        EXPECT_EQ(manager.lang, c.lang);
    }
}

TEST(LocalizationManager, KeepsTheNormalisedTableAndItsEntries) {
    LocalizationWorld world("Russian");
    write_file(world.translation_file(), "play=igrat; garage; x=y=z;");
    game::localization_manager& manager = world.add_manager();
    manager.Load_Localization();
    // Only the space after a separator is removed from the kept text. The second = and the last
    // separator stay, as they are dealt with when the entries are split.
    EXPECT_EQ(manager.lang_data, "play=igrat;garage;x=y=z;");
    // The two lists run in parallel, one index per entry. Four entries come out: garage has no =
    // and gets an empty translation, x=y=z keeps only y, and the final separator leaves an empty
    // key at the end.
    EXPECT_EQ(manager.word_keys, (std::vector<std::string>{"play", "garage", "x", ""}));
    EXPECT_EQ(manager.translated_words, (std::vector<std::string>{"igrat", "", "y", ""}));
}

// Russian is drawn upright in the Latin text's own face: DejaVu Sans Bold has the Cyrillic letters.
TEST(LocalizationManager, TranslatedTextsTakeTheLanguageFontUpright) {
    struct Case {
        const char* name;
        std::vector<std::string> fonts;
        std::string translated_font;
        bool translated_italic;
    };
    const std::vector<Case> cases = {
        {"a font set for Russian", {"", game::kCyrillicFontPath}, game::kCyrillicFontPath, false},
        {"no font for Russian keeps the text's own", {"", ""}, "own.ttf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalizationWorld world("Russian");
        engine::Text* translated = world.add_text("Play");
        engine::Text* untouched = world.add_text("Quit");
        for (engine::Text* label : {translated, untouched}) label->font_path = "own.ttf";
        game::localization_manager& manager = world.add_manager({"English", "Russian"}, c.fonts);
        manager.lang_data = "play=igrat";
        manager.Load_Localization();
        EXPECT_EQ(translated->text, "IGRAT");
        EXPECT_EQ(translated->font_path, c.translated_font);
        EXPECT_EQ(translated->italic, c.translated_italic);
        EXPECT_EQ(untouched->font_path, "own.ttf");
        EXPECT_FALSE(untouched->italic);
    }
}

TEST(LocalizationManager, TranslatesHiddenTextsButNotTextsMadeLater) {
    LocalizationWorld world("Russian");
    // The second argument makes the text inactive, and the load must still reach it.
    engine::Text* hidden = world.add_text("Garage", false);
    game::localization_manager& manager = world.add_manager();
    manager.lang_data = "garage=garazh";
    manager.Load_Localization();
    // The load is a single pass over the texts present at that time, so one made afterwards keeps
    // its source text even though it has an entry.
    engine::Text* later = world.add_text("Garage");
    EXPECT_EQ(hidden->text, "GARAZH");
    EXPECT_EQ(later->text, "Garage");
}

TEST(LocalizationManager, WritesTheTemplateNamedAfterTheLanguage) {
    struct Case {
        std::string device;
        std::string file_name;
    };
    for (const Case& c : std::vector<Case>{
             {"English", "English.txt"}, {"Russian", "Russian.txt"}, {"German", "English.txt"}}) {
        SCOPED_TRACE(c.device);
        LocalizationWorld world(c.device);
        write_file(world.data_folder() / c.file_name, "an older template, replaced");
        for (const char* text : {"Play", "PLAY", "LV 3", "$", "Garage"}) world.add_text(text);
        world.add_text("Settings", /*active=*/false);
        for (const char* text : {"1200$", "Ok", "Я", "Start\nRace", "", "Играть", "play"})
            world.add_text(text);
        world.add_manager();
        // The scene's texts, then the templates of the texts the game fills with numbers as it runs.
        std::string made;
        for (std::string_view t : game::run_time_templates()) made += game::to_lower_case(t, "en") + "= ;";
        EXPECT_EQ(read_file(world.data_folder() / c.file_name),
                  "\xEF\xBB\xBF"
                  "play= ;garage= ;settings= ;ok= ;start\nrace= ;играть= ;" +
                      made);
    }
}

TEST(LocalizationManager, AnUnwritableDataFolderIsLoggedAndTheGameGoesOn) {
    LocalizationWorld world("Russian");
    // A regular file where the data folder should be: nothing can be created inside it.
    const auto blocked = world.data_folder() / "blocked";
    write_file(blocked, "not a folder");
    // The path is redirected after the world is set up and before the manager wakes, so the
    // template is the first thing that fails to be written.
    engine::Application::set_persistent_data_path(blocked.string());
    engine::Text* label = world.add_text("Play");
    // The mark is taken just before the manager is added, so only lines from its waking are
    // searched.
    const uint64_t start = engine::Log::sequence();
    game::localization_manager& manager = world.add_manager();
    uint64_t next = 0;
    bool logged = false;
    for (const std::string& line : engine::Log::since(start, &next))
        logged = logged || line.find("Russian.txt cannot be written") != std::string::npos;
    EXPECT_TRUE(logged);
    // No ru.txt can exist below a regular file, so the load falls back to this preset and must
    // still translate.
    manager.lang_data = "play=igrat";
    manager.Load_Localization();
    EXPECT_EQ(label->text, "IGRAT");
}

// Appends whole pieces until the size is reached, so the last entry is never cut in half. The
// result may be longer than asked by less than one piece, which the reserve allows for. For the 12
// bytes of aa=bb;bb=aa; and 5,242,880 bytes, that is 436,907 pieces or 5,242,884 bytes.
std::string repeated(const std::string& piece, size_t bytes) {
    std::string out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes) out += piece;
    return out;
}

// A table that cannot be read is named in the log (once a run) and the preset stays; an empty one says
// the texts stay in English. A FIFO is never opened, so nothing waits for a writer.
TEST(LocalizationManager, ATableThatCannotBeReadOrIsEmptyIsLogged) {
    alarm(60);  // a bound against a hang on the FIFO, not a speed goal
    struct Case {
        const char* name;
        std::function<void(const localization_test::fs::path&)> make;
        std::string logged;
        std::string shown;
    };
    std::vector<Case> cases = {
        {"a folder", [](const auto& p) { localization_test::fs::create_directories(p); },
         "cannot be read (it is a directory)", "IGRAT"},
        {"larger than any table",
         [](const auto& p) {
             write_file(p, "");
             localization_test::fs::resize_file(p, 17u << 20);
         },
         "cannot be read (it is 17825792 bytes", "IGRAT"},
        {"empty", [](const auto& p) { write_file(p, ""); }, "is empty; the texts stay in English", "Play"},
    };
#ifndef __EMSCRIPTEN__
    // Under node (the browser build's unit tests) mkfifo makes a plain file: the row is native only.
    cases.push_back({"a FIFO", [](const auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
                     "cannot be read (it is a FIFO)", "IGRAT"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalizationWorld world("Russian");
        c.make(world.translation_file());
        engine::Text* label = world.add_text("Play");
        game::localization_manager& manager = world.add_manager();
        manager.lang_data = "play=igrat";
        const uint64_t start = engine::Log::sequence();
        manager.Load_Localization();
        uint64_t next = 0;
        std::string log;
        for (const std::string& line : engine::Log::since(start, &next)) log += line + "\n";
        EXPECT_NE(log.find("ru.txt " + c.logged), std::string::npos) << log;
        EXPECT_EQ(label->text, c.shown);
    }
    alarm(0);
}

TEST(LocalizationManager, SurvivesHugeAndHostileFiles) {
    constexpr size_t kFiveMegabytes = 5u << 20;
    std::string filler;
    // No filler key equals play or any filler translation, so the filler never changes the text.
    // It ends with a separator and a space, and the match appended later works because one space
    // after a separator is dropped.
    for (int i = 0; filler.size() < kFiveMegabytes; ++i)
        filler += "word" + std::to_string(i) + "=perevod" + std::to_string(i) + "; ";
    struct Case {
        const char* name;
        std::string file;
        std::string text;
        std::string expected;
    };
    // In the chain, each piece turns aa into BB and then back into AA, so a table of whole pieces
    // must end on AA. The bytes that are not UTF-8 become replacement characters, which make keys
    // that match no text here. A lone separator or a row of equals signs gives only empty keys.
    const std::vector<Case> cases = {
        {"a 5 MB table with the match at its end", filler + "play=igrat", "Play", "IGRAT"},
        // Every entry rewrites the text for the next one: the chain runs through the whole table.
        {"a 5 MB chain of rewrites", repeated("aa=bb;bb=aa;", kFiveMegabytes), "aa", "AA"},
        {"5 MB of bytes that are not UTF-8", repeated("\xFF\xFE\xC0=\x80;", kFiveMegabytes), "Play", "Play"},
        {"a single separator", ";", "Play", "Play"},
        {"only equals signs", "===", "Play", "Play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalizationWorld world("Russian");
        write_file(world.translation_file(), c.file);
        std::vector<engine::Text*> labels;
        // With 200 labels, any work done per text over the whole table adds up, which makes a slow
        // path show.
        for (int i = 0; i < 200; ++i) labels.push_back(world.add_text(c.text));
        world.add_manager().Load_Localization();
        // The assertion stops at the first wrong label, so a failure is not reported 200 times.
        for (engine::Text* label : labels) ASSERT_EQ(label->text, c.expected);
    }
}

// The shipped table is the source of truth: the data folder's copy is made from it and refreshed when
// it is missing, cut, empty or not a file. A copy made before the game recorded what it installed is
// kept aside as ru.txt.old-1 when it differs.
TEST(LocalizationManager, InstallsTheShippedTableAndRefreshesACopyThatDiffers) {
    const std::string shipped = "play=igrat;garage=garazh";
    struct Case {
        const char* name;
        std::optional<std::string> shipped;
        std::optional<std::string> found;  ///< ru.txt in the data folder at the start, no record beside it
        std::optional<std::string> installed;  ///< ru.txt afterwards
        std::optional<std::string> kept;       ///< ru.txt.old-1 afterwards
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"nothing shipped: nothing installed", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         "Play"},
        {"nothing shipped: the folder's own table is read", std::nullopt, "play=moy", "play=moy",
         std::nullopt, "MOY"},
        {"first run: the shipped table is copied", shipped, std::nullopt, shipped, std::nullopt, "IGRAT"},
        {"a copy cut short by a full disk is refreshed", shipped, "play=ig", shipped, "play=ig", "IGRAT"},
        {"an empty copy is refreshed", shipped, "", shipped, std::nullopt, "IGRAT"},
        {"a whole copy stays", shipped, shipped, shipped, std::nullopt, "IGRAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalizationWorld world("Russian");
        if (c.shipped) write_file(world.shipped_translation_file(), *c.shipped);
        if (c.found) write_file(world.translation_file(), *c.found);
        engine::Text* label = world.add_text("Play");
        world.add_manager().Load_Localization();  // waking installs before anything reads ru.txt
        if (c.installed)
            EXPECT_EQ(read_file(world.translation_file()), *c.installed);
        else
            EXPECT_FALSE(localization_test::fs::exists(world.translation_file()));
        const auto kept = world.data_folder() / "ru.txt.old-1";
        if (c.kept)
            EXPECT_EQ(read_file(kept), *c.kept);
        else
            EXPECT_FALSE(localization_test::fs::exists(kept));
        EXPECT_EQ(label->text, c.shown);
    }
}

// Across versions of the game: an untouched copy follows every new shipped table, a copy the player
// edited stays theirs until they delete it.
TEST(LocalizationManager, AnUntouchedCopyFollowsTheShippedTableAndAnEditedOneStays) {
    LocalizationWorld world("Russian");
    const auto start = [&world](const std::string& shipped) {
        write_file(world.shipped_translation_file(), shipped);
        engine::Text* label = world.add_text("Play");
        world.add_manager().Load_Localization();
        return label->text;
    };
    EXPECT_EQ(start("play=v1"), "V1");
    EXPECT_EQ(start("play=v2"), "V2") << "a new version's table replaces the old copy";
    EXPECT_EQ(read_file(world.translation_file()), "play=v2");
    write_file(world.translation_file(), "play=moy");
    EXPECT_EQ(start("play=v2"), "MOY") << "the player's edit";
    EXPECT_EQ(start("play=v3"), "MOY") << "an edit outlives a new version";
    localization_test::fs::remove(world.translation_file());
    EXPECT_EQ(start("play=v3"), "V3");
    EXPECT_FALSE(localization_test::fs::exists(world.data_folder() / "ru.txt.old-1")) << "nothing was lost";
}

}  // namespace
