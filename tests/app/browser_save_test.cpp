// The settings' export and import where the game lives in a browser page (the web build): played
// in-process through the real garage with a stand-in for the page's downloads and file picker. EXPORT
// SAVE hands the page a download of a whole save and keeps no copy in the page's storage; IMPORT SAVE
// opens the picker, and the picked file goes through the same question and the same checks as on the
// desktop: a good one replaces the progress, a damaged or cut one and one too large are refused with the
// progress unchanged; a picker the browser would not open says how to open it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/platform/browser_files.h"
#include "support/play_in_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page as the game sees it: downloads kept in memory; the picker hands over `pick` (or nothing
// when the player cancels), copied as the page copies it, or refused unread when too large.
class PageStandIn final : public engine::BrowserFiles {
  public:
    struct Download {
        std::string name, bytes;
    };
    std::vector<Download> downloads;
    std::optional<std::string> pick;  ///< the player's file
    bool picker_opens = true;

    bool available() const override { return true; }
    bool offer_download(const std::string& path, const std::string& name) override {
        downloads.push_back({name, bytes_of(path)});
        return true;
    }
    bool open_picker(const std::string& extension, const std::string& into, uintmax_t max_bytes) override {
        EXPECT_EQ(extension, ".rlsave");
        if (!picker_opens) return false;
        if (!pick) return true;
        const std::string name = std::filesystem::path(*pick).filename().string();
        if (std::filesystem::file_size(*pick) > max_bytes) {
            picked_ = engine::PickedFile{"", name, "too large"};
        } else {
            std::filesystem::copy_file(*pick, into, std::filesystem::copy_options::overwrite_existing);
            picked_ = engine::PickedFile{into, name, ""};
        }
        return true;
    }
    std::optional<engine::PickedFile> take_picked() override { return std::exchange(picked_, std::nullopt); }

  private:
    std::optional<engine::PickedFile> picked_;
};

struct PageInstalled {
    explicit PageInstalled(PageStandIn& page) { engine::set_browser_files(&page); }
    ~PageInstalled() { engine::set_browser_files(nullptr); }
};

std::string play(const TempDir& dir, const std::string& script) {
    const auto p = testing_support::play_in_process(dir, script, engine::PlatformCode::Web);  // the web build
    EXPECT_EQ(p.status, 0) << p.out;
    return p.out;
}

const std::string kOpenSettings = "run 0.5\ntap Back\ntap GoSettings\nrun 0.5\n";

TEST(BrowserSaves, ExportIsADownloadAndImportTakesThePickedFileAfterAsking) {
    TempDir dir;
    PageStandIn page;
    PageInstalled installed(page);
    const std::string exported = play(
        dir, kOpenSettings + "set Cash int 4321\nset Level int 7\ntap ExportSave\ntext SettingsMessage\n");
    ASSERT_EQ(page.downloads.size(), 1u) << exported;
    const PageStandIn::Download& d = page.downloads[0];
    EXPECT_EQ(d.name, "redline-save-20260601-120001.rlsave");
    EXPECT_NE(exported.find("SettingsMessage: Saved "), std::string::npos) << exported;
    EXPECT_NE(exported.find(d.name), std::string::npos) << exported;
    // The page's storage keeps no second copy: the download is the export.
    EXPECT_FALSE(std::filesystem::exists(dir.file("data/exports/" + d.name)));

    const std::string file = dir.file("from the downloads.rlsave");
    std::ofstream(file, std::ios::binary) << d.bytes;
    page.pick = file;
    const std::string imported =
        play(dir, kOpenSettings +
                      "set Cash int 5\ntap ImportSave\nrun 0.1\ntext ConfirmText\ntap ConfirmNo\n"
                      "get Cash\ntap ImportSave\nrun 0.1\ntap ConfirmYes\nrun 0.5\n"
                      "text SettingsMessage\nget Cash\nget Level\ntext Bank\n");
    const std::vector<std::string> lines = {
        "ConfirmText: REPLACE YOUR PROGRESS WITH\nfrom the downloads.rlsave?",
        "Cash=5",
        "SettingsMessage: Imported ",
        "Cash=4321",
        "Level=7",
        "Bank: 4,321$",
    };
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = imported.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, in order: " << line << "\n" << imported;
        at = found + line.size();
    }
    // The picked copy is gone once answered.
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("data/exports")) ||
                !std::filesystem::exists(dir.file("data/exports")));
}

TEST(BrowserSaves, APickedFileThatIsNoWholeSaveIsRefusedAndTheProgressStays) {
    TempDir dir;
    PageStandIn page;
    PageInstalled installed(page);
    play(dir, kOpenSettings + "set Cash int 4321\ntap ExportSave\n");
    ASSERT_EQ(page.downloads.size(), 1u);
    const std::string good = page.downloads[0].bytes;
    struct Case {
        const char* what;
        std::string bytes;
        bool asks;            // the file reaches the question (else the picker refuses it unread)
        std::string message;  // in SettingsMessage
    };
    std::string damaged = good;
    damaged[damaged.size() - 20] = static_cast<char>(damaged[damaged.size() - 20] ^ 0x55);
    const std::vector<Case> cases = {
        {"damaged", damaged, true, "Import refused: the file is damaged"},
        {"cut short", good.substr(0, good.size() / 2), true, "Import refused: "},
        {"not a save", "a photo, really", true, "Import refused: "},
        {"absurdly large", std::string((16u << 20) + 1, 'x'), false, "Import refused: too large."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir.file(std::string(c.what) + ".rlsave");
        std::ofstream(file, std::ios::binary) << c.bytes;
        page.pick = file;
        const std::string answer = c.asks ? "tap ConfirmYes\nrun 0.5\n" : "shown SettingsConfirm\n";
        const std::string out = play(dir, kOpenSettings + "set Cash int 99\ntap ImportSave\nrun 0.1\n" +
                                              answer + "text SettingsMessage\nget Cash\n");
        if (!c.asks) {
            EXPECT_NE(out.find("SettingsConfirm hidden"), std::string::npos) << out;
        }
        EXPECT_NE(out.find("SettingsMessage: " + c.message), std::string::npos) << out;
        EXPECT_NE(out.find("Your progress is unchanged."), std::string::npos) << out;
        EXPECT_NE(out.find("Cash=99"), std::string::npos) << out;
    }
}

TEST(BrowserSaves, APickerTheBrowserWouldNotOpenSaysHowToOpenIt) {
    TempDir dir;
    PageStandIn page;
    page.picker_opens = false;  // pressed with a controller's button: no activation for the browser
    PageInstalled installed(page);
    const std::string out =
        play(dir, kOpenSettings + "tap ImportSave\ntext SettingsMessage\nshown SettingsConfirm\n");
    EXPECT_NE(out.find("SettingsMessage: Tap, click or press Enter on IMPORT SAVE"), std::string::npos)
        << out;
    EXPECT_NE(out.find("SettingsConfirm hidden"), std::string::npos) << out;
}

}  // namespace
