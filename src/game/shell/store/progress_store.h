#pragma once
// All player progress: a process-wide key-value store whose values are sealed on disk (progress.db in
// the data folder) and XOR-masked in memory. Writes show at once; they become durable at the end of the
// frame (commit), on Save and on close. Without open() it works in memory only, for tests and tools.
// No operation throws: a failure is logged and the game goes on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/shell/store/store_crypto.h"
#include "game/shell/store/stored_value_ranges.h"

struct sqlite3;

namespace game {

class ProgressStore {
  public:
    static ProgressStore& instance();
    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    /// Opens or creates DATA_DIR/progress.db; the hashing and sealing keys are derived from
    /// `key_material` (a build setting). The memory contents are replaced by the file's. False when the
    /// folder cannot be written: the store then keeps whatever it could read, in memory only.
    bool open(const std::string& data_dir, const std::string& key_material);
    /// Commits, writes the backup progress.db.bak and closes; values stay readable in memory. False when
    /// this run's changes could not be saved (the folder unwritable or full to the end); the log says so.
    bool close();
    bool is_open() const;
    /// Called by the engine at the end of every frame: one transaction with every change since the last
    /// commit (of this store and of PlainPrefs); nothing when nothing changed.
    void commit();

    // Each key holds one type; a getter of another type reads the default, and a setter of another type
    // replaces the value and its type.
    int GetInt(const std::string& key, int def = 0) const;
    void SetInt(const std::string& key, int value);
    /// Stores a float into an int key, dropping the fraction toward zero (13.9 -> 13, -2.7 -> -2);
    /// out-of-range values saturate and NaN stores 0. The race prize is kept this way.
    void SetIntFromFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float def = 0.f) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, std::string def = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool GetBool(const std::string& key, bool def = false) const;
    void SetBool(const std::string& key, bool value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    /// Every key of this store reads absent afterwards (PlainPrefs is not touched).
    void DeleteAll();
    /// Makes every pending change durable now, against a power cut too.
    void Save();
    /// Where no file could be written so far, tries again now (the game calls it at every scene load).
    void retry_saving();
    /// Changes are held in memory that no file has yet.
    bool unsaved() const;
    /// Another copy of the game is open on this data folder and writes it: this one only reads.
    bool writer_elsewhere() const;

    /// The stored value types; the numbers are written to the file.
    enum class ValueType : uint8_t { Int = 1, Float = 2, String = 3, Bool = 4 };

    // Save exports (progress_store_sealed.cpp, save_export.cpp).
    /// One value as the progress file holds it: the key's hash, the type byte and the sealed box.
    struct SealedValue {
        KeyHash key{};
        uint8_t type = 0;
        std::string sealed;
    };
    /// Every value, sealed afresh with this store's key.
    std::vector<SealedValue> sealed_values() const;
    /// The keyed tag that seals a whole export file with this store's key material.
    std::array<uint8_t, 32> file_tag(std::string_view bytes) const;
    /// Replaces every value with `values` when each one opens with this store's key, no key comes twice
    /// and every value lies in its range; else changes nothing and returns why ("the value of \"Cash\"
    /// is -5, outside 0 to 1000000000"). Empty on success; committed like any other change. Without
    /// `check_ranges` (putting back what `sealed_values` gave) the ranges are not asked.
    std::string replace_with_sealed(const std::vector<SealedValue>& values, bool check_ranges = true);

    /// The ranges of the keys the game reads (stored_value_ranges.h). From then on a value read from the
    /// progress file outside its range is logged and read as the nearest value inside (a text that is
    /// none of its choices as absent), and an import holding one is refused. Values held now are checked
    /// at once.
    void set_ranges(std::vector<StoredKey> keys);

  private:
    ProgressStore();

    struct Entry {
        ValueType type;
        uint32_t scalar;    // int, float bits or bool, XOR-masked
        std::string bytes;  // string payload, XOR-masked
    };
    struct KeyHashHasher {
        size_t operator()(const KeyHash& h) const noexcept;
    };

    // The entry of `key` when it holds a value of `type`; `hash` receives the key's hash.
    const Entry* find(const std::string& key, ValueType type, KeyHash* hash) const;
    void put_scalar(const std::string& key, ValueType type, uint32_t bits);
    uint64_t mask_for(const KeyHash& hash) const;
    std::string plain_payload(const KeyHash& hash, const Entry& entry) const;
    /// The in-memory entry of a sealed value, or nothing when it does not open or decode.
    std::optional<Entry> open_sealed(const KeyHash& hash, int64_t type, std::string_view sealed) const;
    bool load(sqlite3* db);
    void index_ranges();
    /// The range row of a key hash, or null.
    const StoredKey* range_of(const KeyHash& hash) const;
    StoredValue stored_value(const KeyHash& hash, const Entry& entry) const;
    /// Loaded values outside their ranges read as the nearest inside from now on (and are written so).
    void clamp_loaded_values();
    bool write_changes(sqlite3* db);
    void forget_changes();

    StoreCrypto crypto_;
    uint64_t memory_mask_ = 0;
    std::unordered_map<KeyHash, Entry, KeyHashHasher> values_;
    std::unordered_set<KeyHash, KeyHashHasher> changed_;  // written or deleted since the last commit
    bool wipe_pending_ = false;                           // DeleteAll since the last commit
    std::vector<std::string> bad_rows_;  // keys of rows that failed their integrity check, to delete
    int table_id_ = 0;
    std::vector<StoredKey> range_keys_;
    std::unordered_map<KeyHash, size_t, KeyHashHasher> ranges_;  // hash -> row of range_keys_
};

}  // namespace game
