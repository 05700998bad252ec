#include "game/shell/store/plain_prefs.h"

#include <sqlite3.h>

#include "engine/core/log.h"
#include "game/shell/store/store_database.h"

namespace game {
namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS plain_prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT "
    "ROWID";

// Building the log line can itself run out of memory, so a second exception is swallowed here
// rather than ending the program through noexcept.
void log_failure(const char* operation) noexcept {
    try {
        engine::log_line("plain prefs: ", operation, " failed (out of memory)");
    } catch (...) {
    }
}
}  // namespace

PlainPrefs& PlainPrefs::instance() {
    static PlainPrefs prefs;
    return prefs;
}

PlainPrefs::PlainPrefs() {
    StoreTable table;
    table.schema = kSchema;
    table.clear = [this] {
        values_.clear();
        changed_.clear();
    };
    table.load = [this](sqlite3* db) {
        const bool loaded = load(db);
        clamp_loaded_values();
        return loaded;
    };
    table.has_changes = [this] { return !changed_.empty(); };
    table.write_changes = [this](sqlite3* db) { return write_changes(db); };
    table.changes_written = [this] { changed_.clear(); };
    table.mark_all_changed = [this] {
        for (const auto& [key, value] : values_) changed_.insert(key);
    };
    table_id_ = StoreDatabase::instance().add_table(std::move(table));
}

PlainPrefs::~PlainPrefs() {
    // Commit while this table still exists: it may be destroyed before the progress store closes.
    try {
        StoreDatabase::instance().commit();
        StoreDatabase::instance().remove_table(table_id_);
    } catch (...) {
    }
}

int PlainPrefs::GetInt(const std::string& key, int def) const {
    const auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

void PlainPrefs::SetInt(const std::string& key, int value) {
    try {
        values_[key] = value;
        changed_.insert(key);
    } catch (...) {
        log_failure("SetInt");
    }
}

bool PlainPrefs::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void PlainPrefs::DeleteKey(const std::string& key) {
    try {
        values_.erase(key);
        // Marked even when the key was not held; the DELETE then simply matches no row.
        changed_.insert(key);
    } catch (...) {
        log_failure("DeleteKey");
    }
}

bool PlainPrefs::load(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM plain_prefs", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (key) values_[key] = sqlite3_column_int(stmt, 1);
    }
    sqlite3_finalize(stmt);
    // The loop also ends on a read error, so only SQLITE_DONE means that every row was seen.
    return rc == SQLITE_DONE;
}

bool PlainPrefs::write_changes(sqlite3*) {
    auto& database = StoreDatabase::instance();
    sqlite3_stmt* upsert =
        database.statement("INSERT OR REPLACE INTO plain_prefs(key, value) VALUES(?1, ?2)");
    sqlite3_stmt* erase = database.statement("DELETE FROM plain_prefs WHERE key = ?1");
    if (!upsert || !erase) return false;
    // A key set and then deleted between two commits costs one DELETE, and one set five times
    // costs one write of its last value.
    for (const std::string& key : changed_) {
        const auto it = values_.find(key);
        sqlite3_stmt* stmt = it == values_.end() ? erase : upsert;
        // SQLITE_STATIC makes no copy, which works because the key stays in changed_ until the
        // step is done.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values_.end()) sqlite3_bind_int(stmt, 2, it->second);
        const int rc = sqlite3_step(stmt);
        // Reset comes before the result is checked, so the statement can be used again after a
        // failure too. On failure changed_ is left as it is, and the keys stay marked for another
        // try.
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) return false;
    }
    return true;
}

void PlainPrefs::set_ranges(std::vector<StoredKey> keys) {
    try {
        ranges_.clear();
        for (StoredKey& k : keys) ranges_.insert_or_assign(std::move(k.name), std::move(k.range));
        clamp_loaded_values();
    } catch (...) {
        log_failure("set_ranges");
    }
}

void PlainPrefs::clamp_loaded_values() {
    for (auto& [key, value] : values_) {
        const auto range = ranges_.find(key);
        if (range == ranges_.end()) continue;
        StoredValue stored;
        stored.i = value;
        const RangeVerdict verdict = check_range(range->second, stored);
        if (verdict.inside) continue;
        engine::log_line("plain prefs: \"", key, "\" ", verdict.why, "; it reads as ", verdict.nearest.i);
        value = verdict.nearest.i;
        changed_.insert(key);
    }
}

}  // namespace game
