// Files SQLite does not call corrupt that are damaged all the same: one shorter than a page that is no
// database (SQLite would take it for an empty one and write over it) and one whose header names a schema
// format no SQLite knows or a newer writer than any, or whose schema claims an impossible length, are moved
// aside untouched; one whose tables have other columns is moved aside too. In each case the game saves again.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "game/shell/store/store_test_support.h"

namespace {
using namespace store_test;

// A real progress file whose schema format number (header offset 44) reads 0xffffffff.
std::string with_unknown_schema_format(const std::string& bytes) {
    std::string out = bytes;
    for (size_t i = 44; i < 48 && i < out.size(); ++i) out[i] = '\xff';
    return out;
}

// A real progress file whose header asks for a writer newer than any SQLite (byte 18 is 3).
std::string with_newer_writer_version(const std::string& bytes) {
    std::string out = bytes;
    out[18] = '\x03';
    return out;
}

// A sound SQLite file whose table has the store's name but other columns.
std::string with_foreign_tables(const std::string&) {
    TempDir scratch;
    sqlite3* db = nullptr;
    sqlite3_open(scratch.file("foreign.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; CREATE TABLE progress(k BLOB PRIMARY KEY, t INTEGER);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return read_bytes(scratch.file("foreign.db"));
}

// A file whose schema record claims a length beyond any SQLite limit ("string or blob too big"), found
// by the store's fuzz target.
std::string with_schema_record_too_big(const std::string&) {
    return read_bytes(std::string(REDLINE_TEST_DIR) + "/game/shell/store/fixtures/schema_record_too_big.db");
}

TEST_F(ProgressStoreTest, AFileSqliteDoesNotCallCorruptIsStillMovedAsideUntouched) {
    store.SetInt("Cash", 1);
    store.close();
    const std::string real_file = read_bytes(dir.file("progress.db"));
    ASSERT_GE(real_file.size(), 100u);
    const std::string foreign = with_foreign_tables(real_file);
    const std::string damages[] = {std::string("\x02", 1),
                                   "x",
                                   "SQLite format 3",
                                   std::string(511, '\xa5'),
                                   with_unknown_schema_format(real_file),
                                   with_newer_writer_version(real_file),
                                   with_schema_record_too_big(real_file),
                                   foreign};
    for (const std::string& damaged : damages) {
        for (const bool with_backup : {true, false}) {
            SCOPED_TRACE(std::to_string(damaged.size()) + " bytes" + (with_backup ? ", with backup" : ""));
            TempDir game_dir;
            ASSERT_TRUE(store.open(game_dir.str(), kKeyMaterial));
            store.SetInt("Cash", 4321);
            store.close();
            if (!with_backup) fs::remove(game_dir.file("progress.db.bak"));
            write_bytes(game_dir.file("progress.db"), damaged);

            LogWatch log;
            ASSERT_TRUE(store.open(game_dir.str(), kKeyMaterial));
            EXPECT_TRUE(log.saw("moved the damaged file to progress.db.broken-1")) << log.all();
            // The foreign file gets the missing prefs table before its progress table fails to read.
            if (damaged != foreign) {
                EXPECT_TRUE(read_bytes(game_dir.file("progress.db.broken-1")) == damaged);
            }
            EXPECT_EQ(store.GetInt("Cash"), with_backup ? 4321 : 0);

            store.SetInt("Gem", 9);
            store.close();
            ASSERT_TRUE(store.open(game_dir.str(), kKeyMaterial));
            EXPECT_EQ(store.GetInt("Gem"), 9);
            store.close();
        }
    }
}

}  // namespace
