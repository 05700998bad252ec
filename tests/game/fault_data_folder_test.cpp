// The data folder failing under a running garage: made read-only, removed, or replaced by a file. The
// game keeps running and the purchase holds; a read-only folder keeps saving through its open files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "garage_test_support.h"
#include "store_test_support.h"

namespace {
namespace fs = std::filesystem;
using store_test::LogWatch;
using store_test::TempDir;

struct FolderFault {
    const char* what;
    std::function<void(const fs::path&)> break_it;
    std::function<void(const fs::path&)> mend_it;
};

void set_mode(const fs::path& dir, fs::perms files, fs::perms folder) {
    for (const auto& entry : fs::directory_iterator(dir)) fs::permissions(entry.path(), files);
    fs::permissions(dir, folder);
}

const std::vector<FolderFault> kFaults = {
    {"read-only",
     [](const fs::path& d) {
         set_mode(d, fs::perms::owner_read, fs::perms::owner_read | fs::perms::owner_exec);
     },
     [](const fs::path& d) {
         set_mode(d, fs::perms::owner_read | fs::perms::owner_write, fs::perms::owner_all);
     }},
    {"removed", [](const fs::path& d) { fs::remove_all(d); },
     [](const fs::path& d) { fs::create_directories(d); }},
    {"replaced by a file",
     [](const fs::path& d) {
         fs::remove_all(d);
         std::ofstream(d) << "not a folder";
     },
     [](const fs::path& d) {
         fs::remove(d);
         fs::create_directories(d);
     }},
};

TEST(DataFolderFaults, TheGarageKeepsRunningAndKeepsThePurchase) {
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
        rig.start_garage();
        store.commit();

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
        // Open files stay writable whatever the folder's mode says: a read-only folder does not stop
        // the saving at all. A removed folder goes unnoticed (the writes reach the unlinked file):
        // that progress is lost at the next start (see docs/hardening.md, "Faults").
        if (std::string(fault.what) != "read-only") {
            store.close();
            continue;
        }

        fault.mend_it(dir.path());
        store.SetInt("Gem", 3);
        for (int frame = 0; frame < 200; ++frame) store.commit();  // saving is retried now and then
        store.close();
        ASSERT_TRUE(store.open(dir.str(), store_test::kKeyMaterial));
        EXPECT_EQ(store.GetInt("Silvia S15 Vertex"), 1) << log.all();
        EXPECT_EQ(store.GetInt("Gem"), 3);
        store.close();
    }
}

}  // namespace
