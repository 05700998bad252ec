// The plain settings table: same file, same frame-end commit, but plain and apart from DeleteAll.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "game/shell/store/store_test_support.h"

namespace {
using namespace store_test;

// Checks integer settings through a reopen, through a copy of the files taken mid-session and
// through a raw SQLite query. The store's open, commit and close carry the settings too, so the
// tests drive both through the store.
TEST_F(ProgressStoreTest, PlainPrefsRoundTripAndDeleteAcrossReopen) {
    EXPECT_EQ(prefs.GetInt("prints"), 0);
    EXPECT_EQ(prefs.GetInt("menuLastMapSelected", 4), 4);
    EXPECT_FALSE(prefs.HasKey("day_1"));

    prefs.SetInt("menuLastMapSelected", 3);
    prefs.SetInt("day_1", 101);
    prefs.SetInt("day_30", -7);
    EXPECT_EQ(prefs.GetInt("day_1"), 101);
    reopen();
    EXPECT_EQ(prefs.GetInt("menuLastMapSelected"), 3);
    EXPECT_EQ(prefs.GetInt("day_1"), 101);
    EXPECT_EQ(prefs.GetInt("day_30"), -7);

    // day_30 stays as the control: the deletion must reach the file and take only the named key.
    prefs.DeleteKey("day_1");
    EXPECT_FALSE(prefs.HasKey("day_1"));
    reopen();
    EXPECT_FALSE(prefs.HasKey("day_1"));
    EXPECT_EQ(prefs.GetInt("day_30"), -7);
}

TEST_F(ProgressStoreTest, PlainPrefsCommitWithTheProgressInTheSameFrame) {
    store.SetInt("Cash", 1000);
    prefs.SetInt("day_2", 202);
    store.commit();
    prefs.SetInt("day_3", 303);  // after the frame ended

    TempDir after_crash;
    // Copied before any close, which could write day_3 as well and hide the difference.
    snapshot_files(dir, after_crash);
    ASSERT_TRUE(store.open(after_crash.str(), kKeyMaterial));
    EXPECT_EQ(store.GetInt("Cash"), 1000);
    EXPECT_EQ(prefs.GetInt("day_2"), 202);
    EXPECT_FALSE(prefs.HasKey("day_3"));
    store.close();
}

TEST_F(ProgressStoreTest, PlainPrefsSurviveDeleteAllAndStayReadableByTools) {
    prefs.SetInt("prints", 1);
    store.SetInt("Cash", 5);
    store.DeleteAll();
    EXPECT_EQ(prefs.GetInt("prints"), 1);
    store.close();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("progress.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // No key is supplied, so the row matches only if name and value are stored unencrypted.
    sqlite3_prepare_v2(db, "SELECT value FROM plain_prefs WHERE key = 'prints'", -1, &stmt, nullptr);
    // A failed prepare leaves stmt null, and stepping that returns SQLITE_MISUSE, so it fails here
    // too.
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);
    // Finalized first, since sqlite3_close refuses with SQLITE_BUSY while a statement is open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace
