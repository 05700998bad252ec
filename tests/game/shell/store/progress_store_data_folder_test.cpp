// The data folder failing under a running garage: made read-only, removed, replaced by a file, or the
// save file alone deleted. The game keeps running, the purchase holds, and the progress reaches a file
// at its path: at once when a new file can be made there, or once the folder is back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "game/garage/garage_test_support.h"
#include "game/shell/store/store_database.h"
#include "game/shell/store/store_test_support.h"

namespace {
namespace fs = std::filesystem;
using store_test::LogWatch;
using store_test::TempDir;

struct FolderFault {
    const char* what;
    std::function<void(const fs::path&)> break_it;
    std::function<void(const fs::path&)> mend_it;  // null: the game mends it alone
    const char* noticed;                           // the log line that says so, or null when nothing is wrong
};

void set_mode(const fs::path& dir, fs::perms files, fs::perms folder) {
    for (const auto& entry : fs::directory_iterator(dir)) fs::permissions(entry.path(), files);
    fs::permissions(dir, folder);
}

constexpr const char* kGone = "is no longer in its folder";

void delete_save(const fs::path& d) {
    for (const char* name : {"progress.db", "progress.db-wal", "progress.db-shm"}) fs::remove(d / name);
}

void replace_with_file(const fs::path& d) {
    fs::remove_all(d);
    std::ofstream(d) << "not a folder";
}

const std::vector<FolderFault> kFaults = {
    // Open files stay writable whatever the folder's mode says, so saving goes on untouched.
    {"read-only",
     [](const fs::path& d) {
         set_mode(d, fs::perms::owner_read, fs::perms::owner_read | fs::perms::owner_exec);
     },
     [](const fs::path& d) {
         set_mode(d, fs::perms::owner_read | fs::perms::owner_write, fs::perms::owner_all);
     },
     nullptr},
    {"removed", [](const fs::path& d) { fs::remove_all(d); }, nullptr, kGone},
    {"save file deleted", delete_save, nullptr, kGone},
    {"save file deleted, its log left", [](const fs::path& d) { fs::remove(d / "progress.db"); }, nullptr,
     kGone},
    // No folder can be made where a file lies: everything waits in memory until the folder is back.
    {"replaced by a file", replace_with_file,
     [](const fs::path& d) {
         fs::remove(d);
         fs::create_directories(d);
     },
     kGone},
};

TEST(DataFolderFaults, TheGarageKeepsRunningAndThePurchaseReachesAFile) {
    engine::Log::set_echo(false);
    for (const FolderFault& fault : kFaults) {
        SCOPED_TRACE(fault.what);
        TempDir dir;
        store_test::ScopedFilePermissions permissions;
        if (!permissions.active()) GTEST_SKIP() << "file permissions cannot bind this process";
        testing_support::GarageRig rig;
        game::ProgressStore& store = rig.store();
        ASSERT_TRUE(store.open(dir.str(), store_test::kKeyMaterial));
        store.SetInt("NewGame", 1);
        store.SetInt("Cash", 100000);
        game::PlainPrefs::instance().SetInt("music_volume_test", 7);
        rig.start_garage();
        store.commit();
        const int level = store.GetInt("Level");

        LogWatch log;
        fault.break_it(dir.path());
        rig.menu().Back();  // the calendar
        rig.menu().GoGarage();
        rig.menu().NextCar();
        rig.run(0.3);
        rig.menu().BuyCar();
        for (int frame = 0; frame < 5; ++frame) {
            rig.frame();
            store.commit();
        }
        EXPECT_EQ(rig.scene_name(), "garage");
        EXPECT_EQ(store.GetInt("Silvia S15 Vertex"), 1) << "the purchase holds in memory";
        EXPECT_EQ(store.GetInt("Cash"), 94000);
        if (fault.noticed) {
            EXPECT_EQ(log.count(fault.noticed), 1u) << log.all();
        } else {
            EXPECT_FALSE(log.saw(kGone)) << log.all();
        }

        if (fault.mend_it) fault.mend_it(dir.path());
        store.SetInt("Gem", 3);
        for (int frame = 0; frame < 2 * game::StoreDatabase::kRetryInterval; ++frame) store.commit();
        ASSERT_TRUE(fs::exists(dir.path() / "progress.db")) << log.all();
        store.close();

        // The next start finds everything: what was set before the fault, the purchase and after.
        ASSERT_TRUE(store.open(dir.str(), store_test::kKeyMaterial));
        EXPECT_EQ(store.GetInt("Silvia S15 Vertex"), 1) << log.all();
        EXPECT_EQ(store.GetInt("Cash"), 94000);
        EXPECT_EQ(store.GetInt("Gem"), 3);
        EXPECT_EQ(store.GetInt("NewGame"), 1);
        EXPECT_EQ(store.GetInt("Level"), level);
        EXPECT_EQ(game::PlainPrefs::instance().GetInt("music_volume_test"), 7);
        EXPECT_FALSE(log.saw("damaged")) << log.all();
        store.close();
    }
}

// The folder is still gone when the game closes: nothing can be saved, and the log says so rather
// than claiming a save.
// A store holding "Cash" 5, committed.
class DataFolderFaultsStore : public store_test::ProgressStoreTest {
  protected:
    void SetUp() override {
        engine::Log::set_echo(false);
        ProgressStoreTest::SetUp();
        store.SetInt("Cash", 5);
        store.commit();
    }
};

TEST_F(DataFolderFaultsStore, AFolderStillMissingAtCloseIsReported) {
    LogWatch log;
    replace_with_file(dir.path());
    store.SetInt("Cash", 6);
    store.commit();
    EXPECT_EQ(store.GetInt("Cash"), 6);
    store.close();
    EXPECT_TRUE(log.saw("cannot make a new")) << log.all();
    EXPECT_TRUE(log.saw("this run's progress could not be saved")) << log.all();
}

// Another save file put in the path while the game runs (a restore from elsewhere) is kept aside,
// byte for byte, and this run's progress is written in its place.
TEST_F(DataFolderFaultsStore, AFileFoundInThePlaceOfTheSaveIsKeptAside) {
    delete_save(dir.path());
    store_test::write_bytes(dir.file("progress.db"), "someone else's file");
    store.SetInt("Cash", 6);
    store.commit();
    store.close();
    EXPECT_EQ(store_test::read_bytes(dir.file("progress.db.broken-1")), "someone else's file");
    reopen();
    EXPECT_EQ(store.GetInt("Cash"), 6);
}

}  // namespace
