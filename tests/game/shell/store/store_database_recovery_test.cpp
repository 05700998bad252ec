// Bad files and bad folders: nothing the player had is deleted, and the game always keeps running.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "game/shell/store/store_database.h"
#include "game/shell/store/store_test_support.h"

namespace {
using namespace store_test;

constexpr int kCash = 4321;

// A few hundred keys, so the file spans many pages and a truncated copy loses real rows.
void write_good_progress(game::ProgressStore& store) {
    store.SetInt("Cash", kCash);
    // The values alone take 300 * 40 = 12000 bytes, more than two 4096-byte pages, so torn_page
    // finds a third page to overwrite.
    for (int i = 0; i < 300; ++i)
        store.SetString("Kestrel GTDecal" + std::to_string(i), std::string(40, 'd'));
}

// Ignores its input and takes it only to fit the damage signature. The result lacks SQLite's
// header, so it cannot be read as a database at all.
std::string garbage(const std::string&) {
    return std::string(8192, '\x5a') + "this is no database";
}
// The header survives and still announces the full size, so the damage lies in the missing pages.
std::string half(const std::string& bytes) {
    return bytes.substr(0, bytes.size() / 2);
}
// An SQLite header is exactly 100 bytes, so this leaves a valid start with no page content behind
// it.
std::string header_only(const std::string& bytes) {
    return bytes.substr(0, 100);
}
std::string torn_page(const std::string& bytes) {  // a page in the middle overwritten
    std::string out = bytes;
    // Overwrites bytes 8192 to 12287, the third page, with a running pattern (0, 7, 14 and so on).
    // The header and the first two pages stay intact, so opening alone need not reveal the damage.
    for (size_t i = 2 * 4096; i < 3 * 4096 && i < out.size(); ++i) out[i] = static_cast<char>(i * 7);
    return out;
}

TEST_F(ProgressStoreTest, ADamagedFileIsMovedAsideAndTheStoreStartsFromTheBackupOrEmpty) {
    const struct {
        const char* name;
        std::function<std::string(const std::string&)> damage;
    } damages[] = {{"garbage", garbage},
                   {"truncated to half", half},
                   {"only the header", header_only},
                   {"a torn page", torn_page}};
    for (const auto& d : damages) {
        for (const bool with_backup : {true, false}) {
            SCOPED_TRACE(std::string(d.name) + (with_backup ? ", with backup" : ", no backup"));
            TempDir game_dir;
            ASSERT_TRUE(store.open(game_dir.str(), kKeyMaterial));
            write_good_progress(store);
            store.close();
            // close() writes the backup, so it can be removed only after that.
            if (!with_backup) fs::remove(game_dir.file("progress.db.bak"));
            const std::string damaged = d.damage(read_bytes(game_dir.file("progress.db")));
            write_bytes(game_dir.file("progress.db"), damaged);

            LogWatch log;
            ASSERT_TRUE(store.open(game_dir.str(), kKeyMaterial));
            EXPECT_TRUE(log.saw("is damaged")) << log.all();
            EXPECT_TRUE(log.saw("moved the damaged file to progress.db.broken-1")) << log.all();
            // The moved file must hold the damaged bytes unchanged, because nothing the player had
            // may be lost or repaired in place.
            EXPECT_EQ(read_bytes(game_dir.file("progress.db.broken-1")), damaged);
            if (with_backup) {
                EXPECT_TRUE(log.saw("restored progress from the backup")) << log.all();
                EXPECT_EQ(store.GetInt("Cash"), kCash);
                EXPECT_EQ(store.GetString("Kestrel GTDecal299"), std::string(40, 'd'));
            } else {
                EXPECT_TRUE(log.saw("starting with empty progress")) << log.all();
                EXPECT_FALSE(store.HasKey("Cash"));
            }

            store.SetInt("Gem", 9);  // and the store is fully working again
            store.close();
            // The second open shows that the file now in place is readable and has kept the new
            // write.
            ASSERT_TRUE(store.open(game_dir.str(), kKeyMaterial));
            EXPECT_EQ(store.GetInt("Gem"), 9);
            store.close();
        }
    }
}

// A save file gone or emptied (0 bytes) beside a good backup is lost progress, not a new game: the backup
// is restored, and an empty store never overwrites it.
TEST_F(ProgressStoreTest, AMissingOrEmptyFileIsRestoredFromTheBackup) {
    const struct {
        const char* name;
        std::function<void(const TempDir&)> lose;
    } losses[] = {
        {"deleted", [](const TempDir& d) { fs::remove(d.file("progress.db")); }},
        {"emptied", [](const TempDir& d) { write_bytes(d.file("progress.db"), ""); }},
        {"deleted, a stale log left",
         [](const TempDir& d) {
             fs::remove(d.file("progress.db"));
             // These bytes are no valid log and belong to no file that is still there; they must
             // not spoil the restored copy.
             write_bytes(d.file("progress.db-wal"), std::string(4096, 'w'));
         }},
    };
    for (const auto& loss : losses) {
        SCOPED_TRACE(loss.name);
        TempDir game_dir;
        ASSERT_TRUE(store.open(game_dir.str(), kKeyMaterial));
        write_good_progress(store);
        store.close();
        // Runs after close(), when the backup exists and the store no longer holds the file.
        loss.lose(game_dir);

        LogWatch log;
        ASSERT_TRUE(store.open(game_dir.str(), kKeyMaterial));
        EXPECT_TRUE(log.saw("restoring the backup")) << log.all();
        EXPECT_TRUE(log.saw("restored progress from the backup")) << log.all();
        EXPECT_EQ(store.GetInt("Cash"), kCash);
        EXPECT_EQ(store.GetString("Kestrel GTDecal299"), std::string(40, 'd'));
        store.close();
        EXPECT_GT(read_bytes(game_dir.file("progress.db.bak")).size(), 0u);
        ASSERT_TRUE(store.open(game_dir.str(), kKeyMaterial));
        EXPECT_EQ(store.GetInt("Cash"), kCash) << "the restored file is the save file now";
        store.close();
    }
}

TEST_F(ProgressStoreTest, AStoreWithNoProgressNeverOverwritesAGoodBackup) {
    write_good_progress(store);
    store.close();
    const std::string backup = read_bytes(dir.file("progress.db.bak"));
    ASSERT_TRUE(store.open(dir.str(), kKeyMaterial));
    // An empty store at close is the case that matters: refreshing the backup here would replace
    // the player's last good copy.
    store.DeleteAll();
    LogWatch log;
    store.close();
    EXPECT_TRUE(log.saw("the backup progress.db.bak is kept")) << log.all();
    EXPECT_EQ(read_bytes(dir.file("progress.db.bak")), backup);
}

TEST_F(ProgressStoreTest, ADamagedBackupIsKeptAsideTooAndTheStoreStartsEmpty) {
    write_good_progress(store);
    store.close();
    // The number 1 is taken, so the damaged file must become broken-2 and the damaged backup
    // broken-3, leaving the older one as it is.
    write_bytes(dir.file("progress.db.broken-1"), "an older damaged file");
    const std::string bad_file = garbage("");
    const std::string bad_backup = "not a backup either";
    write_bytes(dir.file("progress.db"), bad_file);
    write_bytes(dir.file("progress.db.bak"), bad_backup);

    LogWatch log;
    ASSERT_TRUE(store.open(dir.str(), kKeyMaterial));
    EXPECT_TRUE(log.saw("the backup is damaged too")) << log.all();
    EXPECT_TRUE(log.saw("starting with empty progress")) << log.all();
    EXPECT_FALSE(store.HasKey("Cash"));
    EXPECT_EQ(read_bytes(dir.file("progress.db.broken-1")), "an older damaged file");
    EXPECT_EQ(read_bytes(dir.file("progress.db.broken-2")), bad_file);
    EXPECT_EQ(read_bytes(dir.file("progress.db.broken-3")), bad_backup);
}

TEST(ProgressStoreUnwritable, AFolderThatCannotBeWrittenKeepsTheGameInMemory) {
    auto& store = game::ProgressStore::instance();
    const struct {
        const char* name;
        std::function<std::string(const TempDir&)> prepare;  // returns the data folder to use
    } folders[] = {
        {"a path through a plain file",
         [](const TempDir& t) {
             write_bytes(t.file("file"), "x");
             return t.file("file") + "/redline";
         }},
        {"a read-only folder",
         [](const TempDir& t) {
             // Read and execute let the folder be listed and entered, but without write permission
             // no file can be created in it.
             fs::permissions(t.path(), fs::perms::owner_read | fs::perms::owner_exec);
             return t.str();
         }},
    };
    for (const auto& f : folders) {
        SCOPED_TRACE(f.name);
        ScopedFilePermissions permissions;
        // Permission bits do not hold back every user, root for one, so the test is skipped where
        // they would have no effect.
        if (!permissions.active()) GTEST_SKIP() << "cannot make file permissions bind";
        TempDir tmp;
        const std::string data_dir = f.prepare(tmp);

        LogWatch log;
        EXPECT_FALSE(store.open(data_dir, kKeyMaterial));
        EXPECT_FALSE(store.is_open());
        store.SetInt("Cash", 1000);
        // Several frames, because the warning must come once in all, not again with each commit;
        // the count below also covers Save and close.
        for (int frame = 0; frame < 3; ++frame) store.commit();
        store.Save();
        EXPECT_EQ(store.GetInt("Cash"), 1000);
        store.close();
        EXPECT_EQ(log.count("progress is kept in memory only"), 1u) << log.all();
        EXPECT_FALSE(fs::exists(data_dir + "/progress.db"));
    }
}

TEST(ProgressStoreUnwritable, AReadOnlyFolderStillGivesBackTheSavedProgress) {
    auto& store = game::ProgressStore::instance();
    TempDir tmp;
    ASSERT_TRUE(store.open(tmp.str(), kKeyMaterial));
    store.SetInt("Cash", kCash);
    game::PlainPrefs::instance().SetInt("menuLastMapSelected", 2);
    store.close();

    ScopedFilePermissions permissions;
    if (!permissions.active()) GTEST_SKIP() << "cannot make file permissions bind";
    // Locked only after close(), which still had to write. SQLite can then neither change
    // progress.db nor create a log beside it.
    fs::permissions(tmp.path(), fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(tmp.file("progress.db"), fs::perms::owner_read);
    const std::string saved = read_bytes(tmp.file("progress.db"));
    LogWatch log;
    // False here means that progress cannot be saved, not that it could not be read: the values
    // below are still the saved ones.
    EXPECT_FALSE(store.open(tmp.str(), kKeyMaterial));
    EXPECT_EQ(store.GetInt("Cash"), kCash);
    EXPECT_EQ(game::PlainPrefs::instance().GetInt("menuLastMapSelected"), 2);
    store.SetInt("Cash", kCash + 1);
    store.commit();
    EXPECT_EQ(store.GetInt("Cash"), kCash + 1);
    EXPECT_TRUE(log.saw("read the saved progress")) << log.all();
    store.close();
    // The raised Cash lived in memory only, so the file must equal the copy taken before.
    EXPECT_EQ(read_bytes(tmp.file("progress.db")), saved);
}

TEST_F(ProgressStoreTest, AFullDiskIsLoggedOnceAndSavingResumesWhenThereIsRoom) {
    store.SetInt("Cash", 1);
    store.commit();
    // max_page_count belongs to a connection and is not kept in the file, so the limit has to be
    // set on the store's own handle. Once it is reached, SQLite reports a full database, which
    // stands in for a full disk.
    sqlite3* db = game::StoreDatabase::instance().handle();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA max_page_count = 3", nullptr, nullptr, nullptr), SQLITE_OK);

    LogWatch log;
    // The 50 strings take 25000 bytes, far beyond 3 pages of 4096, so the commits below cannot fit
    // them.
    for (int i = 0; i < 50; ++i)
        store.SetString("Kestrel GTDecal" + std::to_string(i), std::string(500, 'd'));
    store.SetInt("Cash", 2);
    for (int frame = 0; frame < 10; ++frame) store.commit();
    EXPECT_EQ(log.count("cannot save"), 1u) << log.all();
    EXPECT_EQ(store.GetInt("Cash"), 2);

    ASSERT_EQ(sqlite3_exec(db, "PRAGMA max_page_count = 1000000", nullptr, nullptr, nullptr), SQLITE_OK);
    // Nothing is set again before this Save, so the failed commits must have kept their writes
    // pending.
    store.Save();
    EXPECT_TRUE(log.saw("saving works again")) << log.all();
    reopen();
    EXPECT_EQ(store.GetInt("Cash"), 2);
    EXPECT_EQ(store.GetString("Kestrel GTDecal49"), std::string(500, 'd'));
}

}  // namespace
