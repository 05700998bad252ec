#pragma once
// A few plain integer settings (the advert log switch, the last map shown, reminder ids), kept as a plain
// table in the progress file and committed with the progress store at the end of each frame.
#include <string>
#include <unordered_map>
#include <unordered_set>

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

  private:
    PlainPrefs();
    bool load(sqlite3* db);
    bool write_changes(sqlite3* db);

    std::unordered_map<std::string, int> values_;
    std::unordered_set<std::string> changed_;  // written or deleted since the last commit
    int table_id_ = 0;
};

}  // namespace game
