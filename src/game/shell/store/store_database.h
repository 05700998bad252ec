#pragma once
// The one SQLite file (DATA_DIR/progress.db) behind ProgressStore and PlainPrefs. It owns the connection,
// recovers from a damaged file (moved aside, then the backup or an empty file), commits every table's
// changes in one transaction and writes the backup progress.db.bak on a clean close. When the folder
// cannot be written the tables simply keep working in memory. When the file disappears from its path
// while the game runs (the folder removed or replaced), a new file is made there and everything held
// in memory is written into it. One process writes a data folder: it holds an advisory lock on
// DATA_DIR/progress.lock from its first open of the folder to its end, and a second copy of the game
// on the same folder reads the progress but never writes.
#include <sqlite3.h>

#include <functional>
#include <map>
#include <string>

namespace game {

/// One table's part in the shared file. Every callback is called on the main thread.
struct StoreTable {
    std::string schema;                                 // CREATE TABLE IF NOT EXISTS ...
    std::function<void()> clear;                        // forget the memory contents before a load
    std::function<bool(sqlite3*)> load;                 // read every row; false when SQLite failed
    std::function<bool()> has_changes;                  // anything not yet committed?
    std::function<bool(sqlite3*)> write_changes;        // inside the transaction; false when SQLite failed
    std::function<void()> changes_written;              // committed (or no file to write): forget them
    std::function<void()> mark_all_changed;             // a new file: every value in memory is to be written
    std::function<bool()> holds_progress;               // player progress in memory? (null: never counts)
    std::function<bool(sqlite3*)> file_holds_progress;  // player progress in that file? (null: never)
    std::function<size_t()> held_values;                // how many values memory holds (null: not counted)
};

class StoreDatabase {
  public:
    static StoreDatabase& instance();
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    /// Registers a table and returns its id; loads it at once when the file is already open.
    int add_table(StoreTable table);
    void remove_table(int id);

    /// Opens or creates DATA_DIR/progress.db and loads every table. False when the store runs in memory
    /// only (the folder cannot be written); a damaged file never makes it fail.
    bool open(const std::string& data_dir);
    /// Commits, writes the backup of the good state and closes. Tables keep their memory contents.
    /// False when changes could not be saved (the log says so).
    bool close();
    bool is_open() const { return db_ != nullptr; }

    /// One transaction with every table's changes; does nothing when nothing changed. A failing write is
    /// logged once and retried later (every kRetryInterval commits) while the changes stay in memory.
    void commit();
    /// Commits at once (even while retries are spaced out) and checkpoints the log into the main file,
    /// so the changes survive a power cut too.
    void save();
    /// While no file can be written (the folder unwritable or full at start, the file gone), tries to
    /// get one now and writes everything held in memory into it; the game calls it at scene loads.
    void retry_now();
    /// Changes are held in memory that no file has yet.
    bool unsaved() const;
    /// Another process holds the data folder's writer lock: this one reads the progress and writes
    /// nothing (until the next open finds the lock free).
    bool writer_elsewhere() const { return writer_elsewhere_; }

    /// A statement prepared once per connection and reset for reuse; null when preparing failed.
    sqlite3_stmt* statement(const char* sql);
    /// The live connection, for tests and tools; null while closed.
    sqlite3* handle() const { return db_; }
    const std::string& path() const { return path_; }

    static constexpr int kRetryInterval = 300;     // commits between retries after a failed write (~5 s)
    static constexpr int kIdleCheckInterval = 60;  // commits without changes between looks at the files
    static constexpr int kBusyTimeoutMs = 1000;    // a locked database is waited for this long
    static constexpr const char* kLockFileName = "progress.lock";

  private:
    StoreDatabase() = default;
    enum class Attempt { Ok, Damaged, Unwritable };

    // Opens the connection and sets up the file, loading nothing.
    Attempt open_file(std::string* reason);
    // open_file, then loads every table from the file.
    Attempt try_open(std::string* reason);
    // No file or an empty one beside a non-empty backup: restore the backup.
    Attempt restore_missing(std::string* reason);
    // A damaged file: move it aside, then start from the backup or empty.
    Attempt recover(std::string damage, std::string* reason);
    bool load_tables();
    void close_connection();
    bool move_aside(const std::string& what, const char* description);
    bool restore_backup();
    // Reads what it can without writing; false when a saved file could not be read.
    bool load_read_only();
    bool has_changes() const;
    bool waiting_for_file() const;
    bool commit_now();
    void write_backup();
    void report_write_failure(const std::string& reason);
    // Which files (the database and its log) the connection has open, to notice them leaving their
    // paths: SQLite writes on into a deleted file, and that progress would be gone at the next start.
    enum class FileCheck { InPlace, FileGone, LogGone };
    void remember_file();
    FileCheck check_files() const;
    bool file_in_place() const { return check_files() == FileCheck::InPlace; }
    // A new file at the path, every table's memory contents marked to be written into it; false (and
    // retried later) while it cannot be made.
    bool rehome();
    // The log left its path while the file stayed: a new connection (and log) on the same file, with
    // every table's memory contents marked to be written again.
    bool rewrite_log();
    // No file could be written at start: open the path for writing now, keeping a good file there.
    bool reopen_for_writing();
    // Whichever of the two above is due.
    bool reconnect();
    // Takes (or keeps) the writer lock of the folder of path_. False, with writer_elsewhere_ set and said
    // in the log, when another process holds it; a lock file that cannot be made (a folder not there
    // yet, read-only) is no refusal: nothing can be written there either, and it is taken again later.
    bool take_writer_lock();
    void release_writer_lock();
    // Another process took the lock while this one waited for its folder: no more writing.
    bool stop_writing();
    // Player progress in memory, or in the file or the backup now in the folder (read without writing).
    bool holds_progress() const;
    bool folder_holds_progress();
    // The folder, not read at the start (it was not there, or empty), now holds saved progress: that is
    // read and kept, and this session, begun with no progress, is dropped (the log says what).
    bool adopt_found_progress();
    // The usual start on the file: the backup restored for a missing or empty file, a damaged one moved
    // aside and recovered.
    Attempt open_and_recover(std::string* reason);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::map<int, StoreTable> tables_;
    int next_table_id_ = 1;
    std::map<std::string, sqlite3_stmt*> statements_;
    bool write_failing_ = false;
    int retry_countdown_ = 0;
    bool file_lost_ = false;           // the file left its path and no new one could be made yet
    bool waiting_for_folder_ = false;  // no file could be written at start; retried
    bool read_file_at_start_ = true;   // memory holds what the file had (or there was none)
    bool began_empty_ = false;         // no player progress was read at the start
    int idle_commits_ = 0;
    bool file_known_ = false;
    unsigned long long file_device_ = 0;
    unsigned long long file_inode_ = 0;
    bool log_known_ = false;
    unsigned long long log_device_ = 0;
    unsigned long long log_inode_ = 0;
    int lock_fd_ = -1;  // the writer lock, held on lock_path_
    std::string lock_path_;
    bool writer_elsewhere_ = false;
};

}  // namespace game
