#include "game/shell/store/progress_store.h"

#include <sodium.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <exception>

#include "engine/core/bit_cast.h"
#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "game/shell/store/store_database.h"

namespace game {
namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS progress(k BLOB PRIMARY KEY NOT NULL, t INTEGER NOT NULL, v BLOB NOT NULL)"
    " WITHOUT ROWID";
constexpr size_t kLoggedBadValues = 8;  // individual lines per open; the rest only counted

using ValueType = ProgressStore::ValueType;

// Runs one public operation; anything thrown (out of memory) is logged and turned into `fallback`.
template <typename R, typename F>
R guarded(const char* operation, R fallback, F&& body) noexcept {
    // The function is noexcept, so anything that escaped would end the program. The inner try is
    // there because writing the log line can throw as well.
    try {
        return body();
    } catch (const std::exception& e) {
        try {
            engine::log_line("progress store: ", operation, " failed: ", e.what());
        } catch (...) {
        }
    } catch (...) {
    }
    return fallback;
}

template <typename F>
void guarded(const char* operation, F&& body) noexcept {
    // Lends the body a dummy result so that both forms share one set of handlers.
    guarded(operation, 0, [&] {
        body();
        return 0;
    });
}

// XOR undoes itself, so the same call with the same mask both hides and restores. Byte i takes
// mask byte i & 7, mixed with the low byte of i * 0x9d: byte 9 uses mask byte 1 and 0x85. The
// position part keeps repeated groups of eight from looking alike.
void mask_bytes(std::string& bytes, uint64_t mask) {
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] =
            static_cast<char>(static_cast<uint8_t>(bytes[i]) ^ static_cast<uint8_t>(mask >> ((i & 7) * 8)) ^
                              static_cast<uint8_t>(i * 0x9d));
}

// Numbers are written lowest byte first whatever the machine's byte order: 0x01020304 becomes 04
// 03 02 01. A bool takes a single byte.
std::string encode_scalar(uint32_t bits, ValueType type) {
    if (type == ValueType::Bool) return std::string(1, bits ? '\1' : '\0');
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(bits >> (8 * i));
    return out;
}

// The scalar bits of a payload, or false when its size or content does not fit the type.
bool decode_scalar(const std::string& payload, ValueType type, uint32_t* bits) {
    if (type == ValueType::Bool) {
        if (payload.size() != 1 || static_cast<uint8_t>(payload[0]) > 1) return false;
        *bits = static_cast<uint8_t>(payload[0]);
        return true;
    }
    if (payload.size() != 4) return false;
    *bits = 0;
    // Going through uint8_t first stops a negative char from spreading its sign into the higher
    // bits.
    for (int i = 0; i < 4; ++i) *bits |= static_cast<uint32_t>(static_cast<uint8_t>(payload[i])) << (8 * i);
    return true;
}

// Tested on the full 64-bit column value, before it is narrowed to a byte: 257 would otherwise
// pass as type 1.
bool known_type(int64_t t) {
    return t >= 1 && t <= 4;
}

// Converting a float outside the int range is undefined in C++, so the limits are handled first:
// -2.9 gives -2, 3e9 gives INT_MAX and NaN gives 0. The upper test uses 2^31 because a float
// cannot hold INT_MAX exactly.
int truncate_toward_zero(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.f) return INT_MAX;
    if (value <= -2147483648.f) return INT_MIN;
    return static_cast<int>(value);
}
}  // namespace

size_t ProgressStore::KeyHashHasher::operator()(const KeyHash& h) const noexcept {
    size_t v;
    std::memcpy(&v, h.data(), sizeof v);  // the hash is keyed and uniform already
    return v;
}

ProgressStore& ProgressStore::instance() {
    static ProgressStore store;
    return store;
}

ProgressStore::ProgressStore() {
    randombytes_buf(&memory_mask_, sizeof memory_mask_);
    StoreTable table;
    table.schema = kSchema;
    table.clear = [this] {
        values_.clear();
        forget_changes();
    };
    table.load = [this](sqlite3* db) {
        const bool loaded = load(db);
        clamp_loaded_values();
        return loaded;
    };
    table.has_changes = [this] { return wipe_pending_ || !changed_.empty() || !bad_rows_.empty(); };
    table.write_changes = [this](sqlite3* db) { return write_changes(db); };
    table.changes_written = [this] { forget_changes(); };
    table.mark_all_changed = [this] {
        for (const auto& [hash, entry] : values_) changed_.insert(hash);
    };
    table.holds_progress = [this] { return !values_.empty(); };
    table.file_holds_progress = [](sqlite3* db) {
        sqlite3_stmt* stmt = nullptr;
        const bool found =
            sqlite3_prepare_v2(db, "SELECT 1 FROM progress LIMIT 1", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
        return found;
    };
    table.held_values = [this] { return values_.size(); };
    table_id_ = StoreDatabase::instance().add_table(std::move(table));
}

ProgressStore::~ProgressStore() {
    guarded("close", [&] {
        close();
        // The callbacks hold `this`, so they are taken out before the members are destroyed.
        StoreDatabase::instance().remove_table(table_id_);
    });
}

bool ProgressStore::open(const std::string& data_dir, const std::string& key_material) {
    return guarded("open", false, [&] {
        auto& db = StoreDatabase::instance();
        if (db.is_open()) db.close();
        if (key_material.empty())
            engine::Log::write("progress store: no key material set; using an empty key");
        crypto_.derive(key_material);
        index_ranges();
        const bool opened = db.open(data_dir);
        if (opened) engine::log_line("progress store: opened ", db.path(), ", keys: ", values_.size());
        return opened;
    });
}

bool ProgressStore::close() {
    return guarded("close", false, [&] { return StoreDatabase::instance().close(); });
}

void ProgressStore::retry_saving() {
    guarded("retry_saving", [&] { StoreDatabase::instance().retry_now(); });
}

bool ProgressStore::unsaved() const {
    return guarded("unsaved", false, [&] { return StoreDatabase::instance().unsaved(); });
}

bool ProgressStore::writer_elsewhere() const {
    return StoreDatabase::instance().writer_elsewhere();
}

bool ProgressStore::is_open() const {
    return StoreDatabase::instance().is_open();
}

void ProgressStore::commit() {
    guarded("commit", [&] { StoreDatabase::instance().commit(); });
}

void ProgressStore::Save() {
    guarded("Save", [&] { StoreDatabase::instance().save(); });
}

// Mixes bytes 8 to 15 of the hash into the run's mask, so the same value under two keys is
// normally held as different bits. Scalars use the low 32 bits of the result, strings all 64.
uint64_t ProgressStore::mask_for(const KeyHash& hash) const {
    uint64_t salt;
    std::memcpy(&salt, hash.data() + 8, sizeof salt);
    return memory_mask_ ^ salt;
}

// A value of another type counts as absent: after SetFloat, GetInt on that key returns its
// default. `hash` is filled in even on a miss, and the getters need it for unmasking. The pointer
// is good only until the entry is erased.
const ProgressStore::Entry* ProgressStore::find(const std::string& key, ValueType type, KeyHash* hash) const {
    *hash = crypto_.hash_key(key);
    const auto it = values_.find(*hash);
    if (it == values_.end() || it->second.type != type) return nullptr;
    return &it->second;
}

// A value set to what the store already holds (same type, same bits) is no change: the file has it, and
// writing it again would cost a commit and its disk syncs for nothing.
void ProgressStore::put_scalar(const std::string& key, ValueType type, uint32_t bits) {
    const KeyHash hash = crypto_.hash_key(key);
    // One hash always gives one mask within a run, so equal masked bits mean equal values and the
    // comparison needs no unmasking.
    const uint32_t masked = bits ^ static_cast<uint32_t>(mask_for(hash));
    if (const auto it = values_.find(hash);
        it != values_.end() && it->second.type == type && it->second.scalar == masked)
        return;
    Entry& entry = values_[hash];
    entry.type = type;
    entry.scalar = masked;
    // The key may have held a string before; its old bytes must not stay behind in a scalar entry.
    entry.bytes.clear();
    changed_.insert(hash);
}

int ProgressStore::GetInt(const std::string& key, int def) const {
    return guarded("GetInt", def, [&] {
        KeyHash hash;
        const Entry* e = find(key, ValueType::Int, &hash);
        return e ? engine::bit_cast<int32_t>(e->scalar ^ static_cast<uint32_t>(mask_for(hash))) : def;
    });
}

void ProgressStore::SetInt(const std::string& key, int value) {
    guarded("SetInt", [&] { put_scalar(key, ValueType::Int, engine::bit_cast<uint32_t>(int32_t{value})); });
}

void ProgressStore::SetIntFromFloat(const std::string& key, float value) {
    SetInt(key, truncate_toward_zero(value));
}

float ProgressStore::GetFloat(const std::string& key, float def) const {
    return guarded("GetFloat", def, [&] {
        KeyHash hash;
        const Entry* e = find(key, ValueType::Float, &hash);
        return e ? engine::bit_cast<float>(e->scalar ^ static_cast<uint32_t>(mask_for(hash))) : def;
    });
}

void ProgressStore::SetFloat(const std::string& key, float value) {
    // Compared by bits, so changing 0.f to -0.f is a change, while storing the same NaN again is
    // not.
    guarded("SetFloat", [&] { put_scalar(key, ValueType::Float, engine::bit_cast<uint32_t>(value)); });
}

bool ProgressStore::GetBool(const std::string& key, bool def) const {
    return guarded("GetBool", def, [&] {
        KeyHash hash;
        const Entry* e = find(key, ValueType::Bool, &hash);
        return e ? (e->scalar ^ static_cast<uint32_t>(mask_for(hash))) != 0 : def;
    });
}

void ProgressStore::SetBool(const std::string& key, bool value) {
    guarded("SetBool", [&] { put_scalar(key, ValueType::Bool, value ? 1u : 0u); });
}

std::string ProgressStore::GetString(const std::string& key, std::string def) const {
    // If the read throws, the result is an empty string and not `def`, unlike in the number
    // getters.
    return guarded("GetString", std::string(), [&] {
        KeyHash hash;
        const Entry* e = find(key, ValueType::String, &hash);
        if (!e) return std::move(def);
        // Unmasks a copy, so the stored bytes stay masked.
        std::string value = e->bytes;
        mask_bytes(value, mask_for(hash));
        return value;
    });
}

void ProgressStore::SetString(const std::string& key, const std::string& value) {
    guarded("SetString", [&] {
        const KeyHash hash = crypto_.hash_key(key);
        std::string masked = value;
        mask_bytes(masked, mask_for(hash));
        if (const auto it = values_.find(hash);
            it != values_.end() && it->second.type == ValueType::String && it->second.bytes == masked)
            return;  // no change, as for the numbers
        Entry& entry = values_[hash];
        entry.type = ValueType::String;
        entry.scalar = 0;
        entry.bytes = std::move(masked);
        changed_.insert(hash);
    });
}

// Ignores the type, so it can be true for a key on which a getter of another type returns its
// default.
bool ProgressStore::HasKey(const std::string& key) const {
    return guarded("HasKey", false, [&] { return values_.count(crypto_.hash_key(key)) != 0; });
}

void ProgressStore::DeleteKey(const std::string& key) {
    guarded("DeleteKey", [&] {
        const KeyHash hash = crypto_.hash_key(key);
        // A key that is not held is still marked, because the file may have a row for it that
        // failed to load. Only under a pending wipe can that be skipped, as the wipe removes the
        // row anyway.
        if (values_.erase(hash) || !wipe_pending_) changed_.insert(hash);
    });
}

void ProgressStore::DeleteAll() {
    guarded("DeleteAll", [&] {
        values_.clear();
        // Earlier marks are pointless once the whole table goes. Keys set after this are marked
        // again and written after the wipe.
        changed_.clear();
        wipe_pending_ = true;
    });
}

void ProgressStore::forget_changes() {
    changed_.clear();
    bad_rows_.clear();
    wipe_pending_ = false;
}

// Returns the value unmasked, in the form that gets sealed; the caller clears it after use.
std::string ProgressStore::plain_payload(const KeyHash& hash, const Entry& entry) const {
    if (entry.type == ValueType::String) {
        std::string plain = entry.bytes;
        mask_bytes(plain, mask_for(hash));
        return plain;
    }
    return encode_scalar(entry.scalar ^ static_cast<uint32_t>(mask_for(hash)), entry.type);
}

bool ProgressStore::load(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT k, t, v FROM progress", -1, &stmt, nullptr) != SQLITE_OK) return false;
    // A value that fails its check is dropped from the file at the next commit, so it is reported once,
    // not at every start. Only where this store writes, and only when some value opened: if none does,
    // the key material is another build's and the file is left alone.
    const bool writable = sqlite3_db_readonly(db, "main") == 0;
    size_t bad = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* k = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, 0));
        const int k_size = sqlite3_column_bytes(stmt, 0);
        const int64_t t = sqlite3_column_int64(stmt, 1);
        const auto* v = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
        const int v_size = sqlite3_column_bytes(stmt, 2);

        KeyHash hash{};
        if (k && k_size == static_cast<int>(hash.size())) std::memcpy(hash.data(), k, hash.size());
        std::optional<std::string> plain;
        if (k_size == static_cast<int>(hash.size()) && known_type(t) && v)
            plain =
                crypto_.open(hash, static_cast<uint8_t>(t), std::string_view(v, static_cast<size_t>(v_size)));

        const auto type = static_cast<ValueType>(t);
        Entry entry{type, 0, {}};
        bool good = plain.has_value();
        if (good && type == ValueType::String) {
            entry.bytes = std::move(*plain);
            mask_bytes(entry.bytes, mask_for(hash));
        } else if (good) {
            uint32_t bits = 0;
            good = decode_scalar(*plain, type, &bits);
            entry.scalar = bits ^ static_cast<uint32_t>(mask_for(hash));
            sodium_memzero(plain->data(), plain->size());
        }
        if (good) {
            values_.emplace(hash, std::move(entry));
            continue;
        }
        if (writable && k)
            bad_rows_.emplace_back(reinterpret_cast<const char*>(k), static_cast<size_t>(k_size));
        if (++bad <= kLoggedBadValues)
            engine::log_line("progress store: the value of key #", key_hash_prefix(hash),
                             " failed its integrity check and reads as absent");
    }
    sqlite3_finalize(stmt);
    if (values_.empty()) bad_rows_.clear();
    if (bad > kLoggedBadValues)
        engine::log_line("progress store: ", bad, " values in all failed their integrity check");
    if (!bad_rows_.empty())
        engine::log_line(
            "progress store: ", bad_rows_.size(),
            bad_rows_.size() == 1 ? " value that fails its check is" : " values that fail their check are",
            " dropped from the file");
    return rc == SQLITE_DONE;
}

bool ProgressStore::write_changes(sqlite3* db) {
    auto& database = StoreDatabase::instance();
    if (wipe_pending_ && sqlite3_exec(db, "DELETE FROM progress", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* upsert = database.statement("INSERT OR REPLACE INTO progress(k, t, v) VALUES(?1, ?2, ?3)");
    sqlite3_stmt* erase = database.statement("DELETE FROM progress WHERE k = ?1");
    if (!upsert || !erase) return false;
    for (const std::string& k : bad_rows_) {
        sqlite3_bind_blob(erase, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(erase);
        sqlite3_reset(erase);
        if (rc != SQLITE_DONE) return false;
    }
    for (const KeyHash& hash : changed_) {
        const auto it = values_.find(hash);
        sqlite3_stmt* stmt = it == values_.end() ? erase : upsert;
        sqlite3_bind_blob(stmt, 1, hash.data(), static_cast<int>(hash.size()), SQLITE_STATIC);
        if (it != values_.end()) {
            const auto type = static_cast<uint8_t>(it->second.type);
            std::string plain = plain_payload(hash, it->second);
            std::string sealed = crypto_.seal(hash, type, plain);
            sodium_memzero(plain.data(), plain.size());
            sqlite3_bind_int(stmt, 2, type);
            sqlite3_bind_blob(stmt, 3, sealed.data(), static_cast<int>(sealed.size()), SQLITE_TRANSIENT);
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) return false;
    }
    return true;
}

// Does for one sealed value what load does for a row, but changes neither the map nor the marks.
// The entry comes back masked for this run, so it can go into values_ as it is. An unknown type, a
// value that does not open and a payload of the wrong size all give nullopt.
std::optional<ProgressStore::Entry> ProgressStore::open_sealed(const KeyHash& hash, int64_t t,
                                                               std::string_view sealed) const {
    if (!known_type(t)) return std::nullopt;
    std::optional<std::string> plain = crypto_.open(hash, static_cast<uint8_t>(t), sealed);
    if (!plain) return std::nullopt;
    Entry entry{static_cast<ValueType>(t), 0, {}};
    if (entry.type == ValueType::String) {
        entry.bytes = std::move(*plain);
        mask_bytes(entry.bytes, mask_for(hash));
        return entry;
    }
    uint32_t bits = 0;
    const bool good = decode_scalar(*plain, entry.type, &bits);
    // Cleared before the result is tested, so the plain bytes are overwritten on the failing path
    // too.
    sodium_memzero(plain->data(), plain->size());
    if (!good) return std::nullopt;
    entry.scalar = bits ^ static_cast<uint32_t>(mask_for(hash));
    return entry;
}

void ProgressStore::set_ranges(std::vector<StoredKey> keys) {
    guarded("set_ranges", [&] {
        range_keys_ = std::move(keys);
        index_ranges();
        clamp_loaded_values();
    });
}

void ProgressStore::index_ranges() {
    ranges_.clear();
    ranges_.reserve(range_keys_.size());
    for (size_t i = 0; i < range_keys_.size(); ++i) ranges_.emplace(crypto_.hash_key(range_keys_[i].name), i);
}

const StoredKey* ProgressStore::range_of(const KeyHash& hash) const {
    const auto it = ranges_.find(hash);
    return it == ranges_.end() ? nullptr : &range_keys_[it->second];
}

StoredValue ProgressStore::stored_value(const KeyHash& hash, const Entry& entry) const {
    StoredValue v;
    const uint32_t bits = entry.scalar ^ static_cast<uint32_t>(mask_for(hash));
    switch (entry.type) {
        case ValueType::Int:
            v.type = StoredRange::Kind::Int;
            v.i = engine::bit_cast<int32_t>(bits);
            break;
        case ValueType::Float:
            v.type = StoredRange::Kind::Float;
            v.f = engine::bit_cast<float>(bits);
            break;
        case ValueType::Bool:
            v.type = StoredRange::Kind::Bool;
            v.b = bits != 0;
            break;
        case ValueType::String:
            v.type = StoredRange::Kind::Choice;
            v.text = entry.bytes;
            mask_bytes(v.text, mask_for(hash));
            break;
    }
    return v;
}

// Numbers outside their range read as the nearest inside, a text outside its choices as absent; each
// is logged by its key's name and the mended value goes to the file with the next commit. A value of
// another type already reads as absent, and a time stamp its reader cannot read is its reader's to
// handle (it logs it and goes on from a long absence), so both are left as they are.
void ProgressStore::clamp_loaded_values() {
    if (ranges_.empty()) return;
    size_t mended = 0;
    for (auto it = values_.begin(); it != values_.end();) {
        const StoredKey* row = range_of(it->first);
        if (!row || row->range.kind == StoredRange::Kind::Moment) {
            ++it;
            continue;
        }
        const StoredValue value = stored_value(it->first, it->second);
        const RangeVerdict verdict = check_range(row->range, value);
        if (verdict.inside || verdict.wrong_type) {
            ++it;
            continue;
        }
        if (++mended <= kLoggedBadValues)
            engine::log_line("progress store: \"", row->name, "\" ", verdict.why, "; it reads as ",
                             verdict.absent ? std::string("absent")
                             : value.type == StoredRange::Kind::Int
                                 ? std::to_string(verdict.nearest.i)
                                 : engine::format_shortest(verdict.nearest.f));
        changed_.insert(it->first);
        if (verdict.absent) {
            it = values_.erase(it);
            continue;
        }
        const uint32_t bits = value.type == StoredRange::Kind::Int
                                  ? engine::bit_cast<uint32_t>(verdict.nearest.i)
                                  : engine::bit_cast<uint32_t>(verdict.nearest.f);
        it->second.scalar = bits ^ static_cast<uint32_t>(mask_for(it->first));
        ++it;
    }
    if (mended > kLoggedBadValues)
        engine::log_line("progress store: ", mended, " values in all were outside their ranges");
}

}  // namespace game
