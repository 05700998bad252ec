// One writer per data folder, in one process: a lock on progress.lock held by someone else (as a second
// copy of the game would find it) leaves the store reading and never writing; a database another
// connection holds for a moment is waited for rather than counted as a failed save.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "game/shell/store/store_database.h"
#include "game/shell/store/store_test_support.h"

namespace {
using namespace store_test;

// What another copy of the game holds while it runs.
class ForeignLock {
  public:
    explicit ForeignLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT, 0644)) {
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~ForeignLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;
    bool held() const { return held_; }

  private:
    int fd_;
    bool held_ = false;
};

TEST_F(ProgressStoreTest, ASecondWriterIsRefusedTheFolderAndReadsWithoutWriting) {
    store.SetInt("Cash", 4000);
    prefs.SetInt("Volume", 3);
    store.close();
    const std::string file = read_bytes(dir.file("progress.db"));
    const std::string backup = read_bytes(dir.file("progress.db.bak"));
    {
        ForeignLock other(dir.file("progress.lock"));
        ASSERT_TRUE(other.held());
        LogWatch log;
        EXPECT_FALSE(store.open(dir.str(), kKeyMaterial));
        EXPECT_TRUE(store.writer_elsewhere());
        EXPECT_TRUE(log.saw("the game is already open on the data folder " + dir.str())) << log.all();
        EXPECT_EQ(store.GetInt("Cash"), 4000) << "the other copy's progress is read";
        EXPECT_EQ(prefs.GetInt("Volume"), 3);

        store.SetInt("Cash", 1);
        prefs.SetInt("Volume", 9);
        store.DeleteKey("Cash");
        for (int frame = 0; frame < 2 * game::StoreDatabase::kRetryInterval; ++frame) store.commit();
        store.retry_saving();
        store.Save();
        EXPECT_TRUE(store.unsaved());
        EXPECT_FALSE(store.close());
        EXPECT_TRUE(log.saw("this run's progress was not saved: another copy of the game writes"))
            << log.all();
        EXPECT_EQ(read_bytes(dir.file("progress.db")), file) << "not a byte written";
        EXPECT_EQ(read_bytes(dir.file("progress.db.bak")), backup);
        EXPECT_EQ(read_bytes(dir.file("progress.db-wal")), "") << "nothing logged to write later either";
    }

    // The other copy has ended: the folder is this one's again.
    ASSERT_TRUE(store.open(dir.str(), kKeyMaterial));
    EXPECT_FALSE(store.writer_elsewhere());
    EXPECT_EQ(store.GetInt("Cash"), 4000);
    store.SetInt("Cash", 4100);
    store.commit();
    reopen();
    EXPECT_EQ(store.GetInt("Cash"), 4100);
}

TEST_F(ProgressStoreTest, TheWriterHoldsItsFolderFromOpenToClose) {
    EXPECT_FALSE(ForeignLock(dir.file("progress.lock")).held()) << "a copy started meanwhile cannot take it";
    TempDir other;
    ASSERT_TRUE(store.open(other.str(), kKeyMaterial));
    EXPECT_TRUE(ForeignLock(dir.file("progress.lock")).held()) << "the first folder is let go";
    EXPECT_FALSE(ForeignLock(other.file("progress.lock")).held());
    store.close();
    EXPECT_TRUE(ForeignLock(other.file("progress.lock")).held()) << "nothing is written after a close";
}

TEST_F(ProgressStoreTest, ACommitWaitsForADatabaseLockedForAMomentInsteadOfFailing) {
    store.SetInt("Cash", 1);
    store.commit();
    sqlite3* tool = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("progress.db").c_str(), &tool), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(tool, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([tool] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(tool, "COMMIT", nullptr, nullptr, nullptr);
    });
    LogWatch log;
    store.SetInt("Cash", 2);
    store.commit();
    release.join();
    sqlite3_close(tool);
    EXPECT_FALSE(log.saw("cannot save")) << log.all();
    EXPECT_FALSE(store.unsaved());
    TempDir after_kill;
    snapshot_files(dir, after_kill);
    store.close();
    ASSERT_TRUE(store.open(after_kill.str(), kKeyMaterial));
    EXPECT_EQ(store.GetInt("Cash"), 2);
}

}  // namespace
