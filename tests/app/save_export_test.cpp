// Save exports through the real program: --export-save then --import-save restores a changed progress
// exactly, in-game ExportSave/ImportSave/ResetProgress do the same from the settings screen, and every
// kind of bad file is refused with its reason while the progress stays as it was.
#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/run_redline.h"
#include "support/temp_dir.h"

namespace {

using testing_support::run_redline;
using testing_support::TempDir;

// Writes the script into the test's folder and returns its path. An older script of the same name
// is replaced, which lets play reuse one name.
std::string script_file(const TempDir& dir, const std::string& name, const std::string& text) {
    std::string path = dir.file(name);
    std::ofstream(path) << text;
    return path;
}

// Runs one script in a program of its own on the data folder `data` and returns what it printed.
// Seed and language are fixed so that outputs of two runs can be compared as whole strings. A
// failing status is reported but does not stop the calling test.
std::string play(const TempDir& dir, const std::string& data, const std::string& script,
                 const std::string& extra = "") {
    const auto r = run_redline("--headless --seed 1 --language English --data-dir " + dir.file(data) + " " +
                               extra + " --script " + script_file(dir, "s.script", script));
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out;
}

// Progress of every value type, spread over names with spaces and non-ASCII text.
const std::string kProgress =
    "set Cash int 123456\nset Gem int -7\nset Tempest RS int 1\nset Kestrel WagonBodyR float 0.25\n"
    "set Driver string Ёжик \"quoted\"\nset isGoingEngine bool true\nset Level int 12\n";
// "Added later" is not part of kProgress, so the first reading records how an absent value prints.
// After the import the same text must come back, which shows that a value added since the export
// was removed.
const std::string kRead =
    "get Cash\nget Gem\nget Tempest RS\nget Kestrel WagonBodyR\nget Driver\nget isGoingEngine\nget Level\n"
    "get Added later\n";

// Reads in binary mode through stream buffer iterators, so zero bytes and line ends arrive
// unchanged. A file that cannot be opened gives an empty string.
std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Compares the whole printed reading before the export with the one after the import, first in the
// same data folder and then in a fresh one.
TEST(SaveExport, ExportThenImportRestoresAChangedProgressExactly) {
    TempDir dir;
    play(dir, "a", kProgress);
    const std::string before = play(dir, "a", kRead);
    // Makes sure the reading holds real values; otherwise two equally empty readings would pass as
    // a restore.
    ASSERT_NE(before.find("Cash=123456"), std::string::npos) << before;
    const std::string file = dir.file("mine.rlsave");
    const auto exported = run_redline("--data-dir " + dir.file("a") + " --export-save " + file);
    ASSERT_EQ(exported.status, 0) << exported.out;
    EXPECT_NE(exported.out.find("exported "), std::string::npos) << exported.out;

    // Played on: values changed, one deleted, one added.
    play(dir, "a", "set Cash int 1\nset Driver string other\ndelete Tempest RS\nset Added later int 5\n");
    // Proves that playing on did change the reading, so the equality after the import can only
    // come from the import.
    ASSERT_NE(play(dir, "a", kRead), before);

    const auto imported = run_redline("--data-dir " + dir.file("a") + " --import-save " + file);
    ASSERT_EQ(imported.status, 0) << imported.out;
    EXPECT_EQ(play(dir, "a", kRead), before) << "every value back, the one added after the export gone";

    // Another device (a fresh data folder) takes the same file.
    ASSERT_EQ(run_redline("--data-dir " + dir.file("b") + " --import-save " + file).status, 0);
    EXPECT_EQ(play(dir, "b", kRead), before);
}

TEST(SaveExport, BadFilesAreRefusedWithTheirReasonAndTheProgressStays) {
    TempDir dir;
    play(dir, "a", kProgress);
    const std::string good = dir.file("good.rlsave");
    ASSERT_EQ(run_redline("--data-dir " + dir.file("a") + " --export-save " + good).status, 0);
    const std::string bytes = bytes_of(good);
    ASSERT_GT(bytes.size(), 100u);
    play(dir, "b", "set Cash int 42\nset Mine string kept\n");
    const std::string kept = play(dir, "b", "get Cash\nget Mine\nget Level\n");

    // The same header and values under another format number, ending as format 1 files did: with a
    // checksum that matches them and no keyed tag.
    auto with_format = [&](char format) {
        std::string b = bytes.substr(0, bytes.size() - 64);
        b[8] = format;
        unsigned char sum[32];
        crypto_generichash(sum, sizeof sum, reinterpret_cast<const unsigned char*>(b.data()), b.size(),
                           nullptr, 0);
        return b + std::string(reinterpret_cast<const char*>(sum), sizeof sum);
    };
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* reason;
        std::string env = "";
    };
    const std::vector<Case> cases{
        {"damaged",
         [&](const std::string& p) {
             std::string b = bytes;
             b[b.size() / 2] ^= 0x40;
             write_bytes(p, b);
         },
         "the file is damaged"},
        {"truncated", [&](const std::string& p) { write_bytes(p, bytes.substr(0, bytes.size() - 45)); },
         "the file is cut short"},
        {"cut in the header", [&](const std::string& p) { write_bytes(p, bytes.substr(0, 11)); },
         "the file is cut short"},
        {"foreign", [](const std::string& p) { write_bytes(p, "{\"Cash\": 99999999}\n"); },
         "it is not a Redline save file"},
        {"empty", [](const std::string& p) { write_bytes(p, ""); }, "it is not a Redline save file"},
        {"newer", [&](const std::string& p) { write_bytes(p, with_format(3)); },
         "it was written by a newer version of Redline (save format 3; this game reads format 2)"},
        // Format 1 cannot be told from a splice of two files: refused, with the reason.
        {"older", [&](const std::string& p) { write_bytes(p, with_format(1)); },
         "it was written by an older version of Redline (save format 1), whose files cannot be checked for "
         "changes; this game reads format 2 only"},
        {"absurd size",
         [](const std::string& p) {
             write_bytes(p, "RLSAVE");
             std::filesystem::resize_file(p, 3ull << 30);
         },
         "the file is too large to be a save"},
        {"missing", [](const std::string&) {}, "there is no such file"},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "it is not a file"},
        // Sealed by a build with other key material: whole and well formed, but no value opens here.
        {"another build's key",
         [&](const std::string& p) {
             const auto r = run_redline("--data-dir " + dir.file("other") + " --export-save " + p,
                                        "env REDLINE_STORE_KEY=" + std::string(64, 'a'));
             ASSERT_EQ(r.status, 0);
             ASSERT_NE(r.out.find("exported 2 progress values"), std::string::npos) << r.out;
         },
         "it is not sealed with this game's key (a file of another Redline build, or edited)"},
    };
    // The "another build" file needs progress sealed with that build's key in its own folder first.
    const std::string other_key = "env REDLINE_STORE_KEY=" + std::string(64, 'a');
    ASSERT_EQ(run_redline("--headless --data-dir " + dir.file("other") + " --script " +
                              script_file(dir, "other.script", "set Cash int 5\nset Level int 3\n"),
                          other_key)
                  .status,
              0);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("bad" + std::to_string(i) + ".rlsave");
        c.make(path);
        const auto r = run_redline("--data-dir " + dir.file("b") + " --import-save " + path, c.env, true);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find(std::string("cannot import ") + path + ": " + c.reason), std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("the progress is unchanged"), std::string::npos) << r.out;
        EXPECT_EQ(play(dir, "b", "get Cash\nget Mine\nget Level\n"), kept);
    }
}

// Plays export, import and reset in one run. Cash tells the steps apart: 777 is exported, 5 is set
// afterwards and survives the No, 777 returns with the import, and 1000 is the new game's value.
TEST(SaveExport, TheSettingsScreenExportsImportsAfterAskingAndResetsAfterAskingTwice) {
    TempDir dir;
    // These two half-second runs move the clock on from 12:00:00, which is why the export's name
    // ends in 120001. Changing the waits can change the expected name.
    const std::string open = "run 0.5\ntap Back\ntap GoSettings\nrun 0.5\n";
    const std::string out = play(dir, "a",
                                 open +
                                     "set Cash int 777\ntap ExportSave\nset Cash int 5\n"
                                     // No: nothing changes.
                                     "tap ImportSave\ntext ConfirmText\ntap ConfirmNo\nget Cash\n"
                                     "tap ImportSave\ntap ConfirmYes\nrun 0.5\nshown Settings\n"
                                     "text SettingsMessage\nget Cash\ntext Bank\n"
                                     // Reset: the first yes asks again, a no there keeps everything.
                                     "tap ResetProgress\ntap ConfirmYes\ntext ConfirmText\ntap ConfirmNo\n"
                                     "get Cash\ntap ResetProgress\ntap ConfirmYes\ntap ConfirmYes\nrun 0.5\n"
                                     "text SettingsMessage\nget Cash\nget Level\n",
                                 "--scene garage --clock \"01/06/2026 12:00:00\"");
    // Must appear in this order. The clock argument has the day first, so 01/06/2026 becomes
    // 20260601 in the file name.
    const std::vector<std::string> lines{
        "ConfirmText: REPLACE YOUR PROGRESS WITH\nredline-save-20260601-120001.rlsave?",
        "Cash=5",
        "Settings shown",
        "SettingsMessage: Imported ",
        "Cash=777",
        "Bank: 777$",
        "ConfirmText: THIS CANNOT BE UNDONE.\nREALLY RESET EVERYTHING?",
        "Cash=777",
        "SettingsMessage: Progress reset: a new game starts.",
        "Cash=1000",
        "Level=1",
    };
    size_t at = 0;
    for (const std::string& line : lines) {
        // Each search starts behind the previous hit, so the second "Cash=777" has to be a second
        // line of output and cannot be met by the first.
        const size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, in order: " << line << "\n" << out;
        at = found + line.size();
    }
    EXPECT_TRUE(std::filesystem::exists(dir.file("a/exports/redline-save-20260601-120001.rlsave")));
}

// EXPORT SAVE names the file it wrote by its whole path, on screen and in the log, wherever the data
// folder is and however it was given (here relative to the working folder): a short one whole, a long
// one in lines that keep its start and its file name, the log always whole.
TEST(SaveExport, TheSettingsScreenAndTheLogNameTheWholePathOfTheWrittenFile) {
    struct Case {
        const char* what;
        std::string data;  // relative to the working folder
        bool shortened;
    };
    const std::string deep =
        "a-folder-named-at-some-length/another-folder-below-it/and-one-more-for-good-measure/redline-data";
    for (const Case& c : {Case{"a short folder", "d", false}, Case{"a long folder", deep, true}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string script = script_file(dir, "s.script",
                                               "run 0.5\ntap Back\ntap GoSettings\nrun 0.5\nlog\n"
                                               "tap ExportSave\nlog\ntext SettingsMessage\nrun 0.1\n");
        const auto r = run_redline(
            "--headless --seed 1 --language English --scene garage --clock \"01/06/2026 "
            "12:00:00\" --data-dir " +
                c.data + " --script " + script,
            "cd " + dir.str() + " &&");
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string folder = std::filesystem::canonical(dir.str()).string() + "/" + c.data + "/exports";
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        const std::string file = std::filesystem::directory_iterator(folder)->path().string();
        EXPECT_NE(r.out.find(" values to " + file + "\n"), std::string::npos) << "the log has it whole\n"
                                                                              << r.out;

        const size_t at = r.out.find("SettingsMessage: Saved ");
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string message = r.out.substr(at, r.out.find("\ntime ", at) - at);
        const std::string shown_path = message.substr(message.find('\n') + 1);
        if (!c.shortened) {
            std::string unbroken = shown_path;
            std::erase(unbroken, '\n');
            EXPECT_EQ(unbroken, file) << message;
        } else {
            EXPECT_NE(shown_path.find("..."), std::string::npos) << message;
            EXPECT_EQ(shown_path.substr(0, 5), file.substr(0, 5)) << message;
            EXPECT_EQ(shown_path.substr(shown_path.rfind('\n') + 1),
                      std::filesystem::path(file).filename().string())
                << message;
        }
    }
}

}  // namespace
