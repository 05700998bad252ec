// Commits that fail and what the next one writes: a statement failing inside the transaction, a COMMIT
// that fails with its transaction still open, a database held by another connection past the busy wait;
// a value that fails its integrity check, dropped from the file; a deletion of a key that memory does
// not hold.
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <thread>

#include "game/shell/store/store_database.h"
#include "game/shell/store/store_test_support.h"

namespace {
using namespace store_test;

// Runs SQL on a connection; the result code.
int sql(sqlite3* db, const std::string& text) {
    return sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
}

// A connection of the test's own on the store's file, as a tool would open it.
class OtherConnection {
  public:
    explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~OtherConnection() { sqlite3_close(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    sqlite3* db() const { return db_; }
    int rows() {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT count(*) FROM progress", -1, &stmt, nullptr);
        const int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return n;
    }

  private:
    sqlite3* db_ = nullptr;
};

struct CommitFault {
    const char* what;
    std::function<void(sqlite3* store, const TempDir&)> make;  // on the store's own connection
    std::function<void(sqlite3* store)> mend;
    const char* logged;
};

TEST_F(ProgressStoreTest, AFailedCommitRollsBackAndTheNextOneWritesTheWholeSession) {
    std::unique_ptr<OtherConnection> holder;
    const CommitFault faults[] = {
        {"a statement failing inside the transaction",
         [](sqlite3* db, const TempDir&) {
             ASSERT_EQ(sql(db,
                           "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.progress "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                       SQLITE_OK);
         },
         [](sqlite3* db) { sql(db, "DROP TRIGGER temp.refuse"); }, "refused"},
        {"a COMMIT failing with its transaction still open",
         // A deferred foreign key broken by the transaction: COMMIT fails and the transaction stays.
         [](sqlite3* db, const TempDir&) {
             ASSERT_EQ(sql(db,
                           "PRAGMA foreign_keys=ON;"
                           "CREATE TEMP TABLE parent(id INTEGER PRIMARY KEY);"
                           "CREATE TEMP TABLE child(p INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY "
                           "DEFERRED);"
                           "CREATE TEMP TRIGGER dangle AFTER INSERT ON main.progress "
                           "BEGIN INSERT INTO child VALUES(42); END"),
                       SQLITE_OK);
         },
         [](sqlite3* db) { sql(db, "DROP TRIGGER temp.dangle"); }, "FOREIGN KEY constraint failed"},
        {"the database held by another connection past the busy wait",
         [&](sqlite3*, const TempDir& d) {
             holder = std::make_unique<OtherConnection>(d.file("progress.db"));
             ASSERT_EQ(sql(holder->db(), "BEGIN IMMEDIATE"), SQLITE_OK);
         },
         [&](sqlite3*) {
             sql(holder->db(), "COMMIT");
             holder.reset();
         },
         "database is locked"},
    };
    for (const CommitFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        TempDir folder;
        ASSERT_TRUE(store.open(folder.str(), kKeyMaterial));
        store.SetInt("Cash", 100);
        store.SetInt("Doomed", 1);
        store.commit();

        LogWatch log;
        fault.make(game::StoreDatabase::instance().handle(), folder);
        store.SetInt("Cash", 250);  // a purchase in the frame that fails
        store.SetString("MapName", "Miami");
        store.DeleteKey("Doomed");
        prefs.SetInt("Volume", 7);
        store.commit();
        EXPECT_TRUE(log.saw(fault.logged)) << log.all();
        EXPECT_TRUE(store.unsaved());
        EXPECT_EQ(store.GetInt("Cash"), 250) << "the game plays on from memory";

        fault.mend(game::StoreDatabase::instance().handle());
        store.SetInt("Gem", 3);  // and a frame after it
        for (int frame = 0; frame < 2 * game::StoreDatabase::kRetryInterval; ++frame) store.commit();
        EXPECT_FALSE(store.unsaved()) << log.all();
        EXPECT_TRUE(log.saw("saving works again")) << log.all();

        TempDir after_kill;  // what a kill -9 now leaves
        snapshot_files(folder, after_kill);
        store.close();
        ASSERT_TRUE(store.open(after_kill.str(), kKeyMaterial));
        EXPECT_EQ(store.GetInt("Cash"), 250);
        EXPECT_EQ(store.GetString("MapName"), "Miami");
        EXPECT_FALSE(store.HasKey("Doomed"));
        EXPECT_EQ(store.GetInt("Gem"), 3);
        EXPECT_EQ(prefs.GetInt("Volume"), 7);
        store.close();
    }
    ASSERT_TRUE(store.open(dir.str(), kKeyMaterial));
}

TEST_F(ProgressStoreTest, AValueThatFailsItsIntegrityCheckIsDroppedFromTheFileAndReportedOnce) {
    store.SetInt("Cash", 1000);
    store.SetInt("Gem", 5);
    store.close();
    {
        OtherConnection raw(dir.file("progress.db"));  // one value's sealed box damaged
        ASSERT_EQ(sql(raw.db(),
                      "UPDATE progress SET v = zeroblob(length(v)) WHERE k = "
                      "(SELECT k FROM progress ORDER BY k LIMIT 1)"),
                  SQLITE_OK);
        ASSERT_EQ(raw.rows(), 2);
    }
    LogWatch first;
    ASSERT_TRUE(store.open(dir.str(), kKeyMaterial));
    EXPECT_EQ(first.count("failed its integrity check"), 1u) << first.all();
    EXPECT_TRUE(first.saw("1 value that fails its check is dropped from the file")) << first.all();
    const bool cash_damaged = !store.HasKey("Cash");
    EXPECT_NE(cash_damaged, !store.HasKey("Gem")) << "exactly one of the two reads as absent";
    store.commit();
    EXPECT_EQ(OtherConnection(dir.file("progress.db")).rows(), 1) << "gone from the file at the first commit";

    LogWatch second;
    reopen();
    EXPECT_FALSE(second.saw("failed its integrity check")) << second.all();
    EXPECT_EQ(store.HasKey("Cash"), !cash_damaged);
    EXPECT_EQ(store.HasKey("Gem"), cash_damaged);
}

TEST_F(ProgressStoreTest, ADeletedKeyThatMemoryDoesNotHoldIsStillDeletedFromTheFile) {
    store.SetInt("Cash", 5);
    store.commit();
    OtherConnection raw(dir.file("progress.db"));
    ASSERT_EQ(sql(raw.db(), "CREATE TEMP TABLE kept AS SELECT * FROM progress"), SQLITE_OK);
    store.DeleteKey("Cash");
    store.commit();
    ASSERT_EQ(raw.rows(), 0);
    // The row comes back behind the store's back (a tool, an older copy of the file's rows): memory
    // does not hold it, and a deletion must still reach the file.
    ASSERT_EQ(sql(raw.db(), "INSERT INTO progress SELECT * FROM temp.kept"), SQLITE_OK);
    ASSERT_EQ(raw.rows(), 1);
    EXPECT_FALSE(store.HasKey("Cash"));
    store.DeleteKey("Cash");
    store.commit();
    EXPECT_EQ(raw.rows(), 0);
    reopen();
    EXPECT_FALSE(store.HasKey("Cash"));
}

}  // namespace
