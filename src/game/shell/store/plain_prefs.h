#pragma once
// A few plain integer settings (the advert log switch, the last map shown, reminder ids), kept as a plain
// table in the progress file and committed with the progress store at the end of each frame.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/shell/store/stored_value_ranges.h"

struct sqlite3;

namespace game {

class PlainPrefs {
  public:
    static PlainPrefs& instance();
    ~PlainPrefs();
    PlainPrefs(const PlainPrefs&) = delete;
    PlainPrefs& operator=(const PlainPrefs&) = delete;

    int GetInt(const std::string& key, int def = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    /// The ranges of the settings that have one (stored_value_ranges.h): a value read from the file
    /// outside is logged and read as the nearest inside. Values held now are checked at once.
    void set_ranges(std::vector<StoredKey> keys);

  private:
    PlainPrefs();
    bool load(sqlite3* db);
    void clamp_loaded_values();
    bool write_changes(sqlite3* db);

    std::unordered_map<std::string, int> values_;
    std::unordered_set<std::string> changed_;  // written or deleted since the last commit
    int table_id_ = 0;
    std::unordered_map<std::string, StoredRange> ranges_;
};

}  // namespace game
