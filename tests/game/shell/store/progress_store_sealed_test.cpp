// What the progress file shows to someone who opens it: no key names or values, and edits that the
// store notices.
#include <gtest/gtest.h>
#include <sodium.h>
#include <sqlite3.h>

#include <cstring>
#include <set>

#include "game/shell/store/store_test_support.h"

namespace {
using namespace store_test;

// Opens the progress file directly, as a player with an SQLite editor would.
class RawDatabase {
  public:
    explicit RawDatabase(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDatabase() { sqlite3_close(db_); }
    // Copying is deleted because the destructor closes db_, and two copies would close the same
    // handle twice.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Returns the stored keys as raw bytes, read with an explicit length because they may contain
    // zero bytes. The set orders them by byte value, not by insertion, so a caller that wants one
    // particular key finds it by elimination.
    std::set<std::string> row_keys() {
        std::set<std::string> keys;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT k FROM progress", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            keys.emplace(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                         sqlite3_column_bytes(stmt, 0));
        sqlite3_finalize(stmt);
        return keys;
    }
    // Gives an empty string when no row matches. The key is bound as a blob because SQLite never
    // treats a blob and a text as equal, even with the same bytes.
    std::string value_of(const std::string& k) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT v FROM progress WHERE k = ?1", -1, &stmt, nullptr);
        sqlite3_bind_blob(stmt, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        std::string v;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            v.assign(static_cast<const char*>(sqlite3_column_blob(stmt, 0)), sqlite3_column_bytes(stmt, 0));
        sqlite3_finalize(stmt);
        return v;
    }
    void set_value(const std::string& k, const std::string& v) {
        run("UPDATE progress SET v = ?2 WHERE k = ?1", k, [&](sqlite3_stmt* s) {
            sqlite3_bind_blob(s, 2, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        });
    }
    void set_type(const std::string& k, int type) {
        run("UPDATE progress SET t = ?2 WHERE k = ?1", k,
            [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, type); });
    }

  private:
    // Runs an UPDATE whose ?1 is the row key; the callback binds ?2. The function returns void
    // because ASSERT_EQ leaves with a plain return. An UPDATE that matches no row also ends in
    // SQLITE_DONE, so k should come from row_keys.
    template <typename Bind>
    void run(const char* sql, const std::string& k, Bind bind) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        sqlite3_bind_blob(stmt, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        bind(stmt);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
    }
    sqlite3* db_ = nullptr;
};

// Takes the first 4 bytes of k, so k needs at least that many. They become 8 hex digits plus a
// terminating zero, hence the 9: bytes 0a ff 01 20 give "0aff0120".
std::string hex_prefix(const std::string& k) {
    char hex[9];
    sodium_bin2hex(hex, sizeof hex, reinterpret_cast<const unsigned char*>(k.data()), 4);
    return hex;
}

std::string int_bytes(uint32_t v, bool big_endian) {
    std::string out(4, '\0');
    // Byte i of v, counted from the lowest, lands at index i or 3 - i. For 0x01020304 the
    // little-endian result is 04 03 02 01 and the big-endian one 01 02 03 04.
    for (int i = 0; i < 4; ++i) out[big_endian ? 3 - i : i] = static_cast<char>(v >> (8 * i));
    return out;
}

TEST_F(ProgressStoreTest, TheFilesShowNoKeyNameAndNoValue) {
    const std::vector<std::string> key_names = {"ZebraCashKey", "Quokka GT8PistonsStage", "WombatMapName",
                                                "OcelotGear3Ratio", "LynxGoingFlag"};
    const int32_t cash = 73519246;
    const std::string map_name = "Marmoset Harbour Sprint";
    const float ratio = 3.14159274f;
    store.SetInt(key_names[0], cash);
    // This 4 and the true below are not searched for: patterns that short or common can occur in a
    // database file by chance.
    store.SetInt(key_names[1], 4);
    store.SetString(key_names[2], map_name);
    store.SetFloat(key_names[3], ratio);
    store.SetBool(key_names[4], true);

    std::vector<std::string> secrets = key_names;
    secrets.push_back(map_name);
    secrets.push_back(std::to_string(cash));
    // 73519246 is 0x0461D08E, so the search covers 8E D0 61 04 and 04 61 D0 8E. SQLite writes
    // integers big-endian, while a raw memory copy is little-endian on common machines.
    secrets.push_back(int_bytes(static_cast<uint32_t>(cash), false));
    secrets.push_back(int_bytes(static_cast<uint32_t>(cash), true));
    uint32_t ratio_bits;
    std::memcpy(&ratio_bits, &ratio, 4);
    secrets.push_back(int_bytes(ratio_bits, false));
    secrets.push_back(int_bytes(ratio_bits, true));

    auto expect_clean = [&](const char* moment) {
        // Counts the files that were really read, so the callers can tell a search without hits
        // from one that had no files to look at.
        int files = 0;
        for (const char* name : {"progress.db", "progress.db-wal", "progress.db-shm", "progress.db.bak"}) {
            if (!fs::exists(dir.file(name))) continue;
            ++files;
            const std::string bytes = read_bytes(dir.file(name));
            for (const auto& secret : secrets)
                EXPECT_EQ(bytes.find(secret), std::string::npos)
                    << moment << ": " << name << " shows a secret";
        }
        return files;
    };
    store.commit();
    EXPECT_GE(expect_clean("after commit"), 2);
    store.close();
    EXPECT_TRUE(fs::exists(dir.file("progress.db.bak")));
    EXPECT_GE(expect_clean("after close"), 2);

    reopen();  // and the values are all there
    EXPECT_EQ(store.GetInt(key_names[0]), cash);
    EXPECT_EQ(store.GetString(key_names[2]), map_name);
}

TEST_F(ProgressStoreTest, AnEditedValueReadsAbsentAndIsLogged) {
    // Each edit a player might try on the row that holds "Cash"; "Gem" is the untouched neighbour.
    const struct {
        const char* name;
        std::function<void(RawDatabase&, const std::string& cash, const std::string& gem)> edit;
    } cases[] = {
        {"a flipped payload byte",
         [](RawDatabase& raw, const std::string& cash, const std::string&) {
             std::string v = raw.value_of(cash);
             v[v.size() / 2] ^= 0x01;
             raw.set_value(cash, v);
         }},
        {"the payload of another key",
         [](RawDatabase& raw, const std::string& cash, const std::string& gem) {
             // Gem's payload is one the store wrote itself, so it is refused only if a value is
             // bound to its key.
             raw.set_value(cash, raw.value_of(gem));
         }},
        {"another type",
         [](RawDatabase& raw, const std::string& cash, const std::string&) { raw.set_type(cash, 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir game_dir;
        ASSERT_TRUE(store.open(game_dir.str(), kKeyMaterial));
        RawDatabase raw(game_dir.file("progress.db"));
        store.SetInt("Cash", 1000);
        // The raw connection sees only committed rows. With Cash committed alone, the single row
        // found next must be its row; Gem's is then what remains after erasing that key.
        store.commit();
        const std::string cash = *raw.row_keys().begin();
        store.SetInt("Gem", 5);
        store.commit();
        std::set<std::string> keys = raw.row_keys();
        keys.erase(cash);
        const std::string gem = *keys.begin();
        store.close();

        c.edit(raw, cash, gem);
        // The watch starts before the open, so the count below covers the open and the three
        // reads: one bad row gives one message.
        LogWatch log;
        ASSERT_TRUE(store.open(game_dir.str(), kKeyMaterial));
        EXPECT_FALSE(store.HasKey("Cash"));
        EXPECT_EQ(store.GetInt("Cash"), 0);
        EXPECT_EQ(store.GetInt("Gem"), 5);
        EXPECT_EQ(log.count("failed its integrity check"), 1u) << log.all();
        EXPECT_TRUE(log.saw(hex_prefix(cash))) << log.all();
        EXPECT_FALSE(log.saw("Cash")) << log.all();

        store.SetInt("Cash", 700);  // a fresh write replaces the bad row
        store.close();
        LogWatch second;
        ASSERT_TRUE(store.open(game_dir.str(), kKeyMaterial));
        EXPECT_EQ(store.GetInt("Cash"), 700);
        EXPECT_FALSE(second.saw("failed its integrity check"));
        store.close();
    }
}

TEST_F(ProgressStoreTest, OtherKeyMaterialReadsNothingAndLeavesTheFileAlone) {
    store.SetInt("Cash", 1000);
    store.SetString("MapName", "Miami");
    store.close();

    LogWatch log;
    ASSERT_TRUE(store.open(dir.str(), "another build's key"));
    EXPECT_FALSE(store.HasKey("Cash"));
    EXPECT_FALSE(store.HasKey("MapName"));
    EXPECT_EQ(log.count("failed its integrity check"), 2u) << log.all();

    // Back with the right key, both values must still be there: rows that fail the check under
    // another key may not be deleted or rewritten.
    reopen();
    EXPECT_EQ(store.GetInt("Cash"), 1000);
    EXPECT_EQ(store.GetString("MapName"), "Miami");
}

}  // namespace
