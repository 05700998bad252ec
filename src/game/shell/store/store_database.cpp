#include "game/shell/store/store_database.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/data_file.h"
#include "engine/core/log.h"
#include "game/shell/store/store_files.h"

namespace game {
namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "progress.db";
constexpr int kSchemaVersion = 1;

// Errors that mean the file itself is not a usable database, as opposed to a folder or disk problem.
// "String or blob too big" on opening or reading is a record claiming an impossible length.
bool is_damage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           primary == SQLITE_TOOBIG || rc == SQLITE_IOERR_SHORT_READ;
}

// A header whose schema format number no SQLite knows fails with the generic error code; it is the file
// that is bad (no folder or disk problem reads that way), so it is damage too.
bool is_unreadable_schema(sqlite3* db, int rc) {
    return (rc & 0xff) == SQLITE_ERROR && db &&
           std::strcmp(sqlite3_errmsg(db), "unsupported file format") == 0;
}

// SQLite takes a file shorter than one page for an empty database and writes over it, and opens one
// whose header asks for a newer writer (bytes 18 and 19 above 2) read-only, so saving would stop. A
// non-empty file without a header SQLite writes normally is damage to move aside.
bool lacks_database_header(const std::string& path) {
    static constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with the terminating zero
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size == 0) return false;
    unsigned char head[20] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() != static_cast<std::streamsize>(sizeof head)) return true;
    if (std::memcmp(head, kHeader, sizeof kHeader) != 0) return true;
    const auto known_version = [](unsigned char v) { return v == 1 || v == 2; };  // rollback or WAL
    return !known_version(head[18]) || !known_version(head[19]);
}

std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (text.empty()) text = sqlite3_errstr(rc);
    return text;
}

// Anything at the path, a link to nothing included (fs::exists follows links).
bool exists(const std::string& path) {
    return save_file_kind(path) != SaveFileKind::Missing;
}

bool is_regular(const std::string& path) {
    return save_file_kind(path) == SaveFileKind::Regular;
}

// The size of a file, 0 when it is missing or cannot be read.
uintmax_t size_of(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Runs SQL that returns no rows we need; the result code of the first failure, or SQLITE_OK.
int exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// The single text value a pragma returns ("wal", "ok"), or the failing result code in *rc.
std::string pragma_text(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* stmt = nullptr;
    std::string text;
    *rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(stmt);
        if (*rc == SQLITE_ROW) {
            if (const auto* t = sqlite3_column_text(stmt, 0)) text = reinterpret_cast<const char*>(t);
            *rc = SQLITE_OK;
        } else if (*rc == SQLITE_DONE) {
            *rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return text;
}
}  // namespace

StoreDatabase& StoreDatabase::instance() {
    static StoreDatabase db;
    return db;
}

StoreDatabase::~StoreDatabase() {
    // The tables may already be gone at process exit: they commit their own changes as they go.
    close_connection();
    release_writer_lock();
}

int StoreDatabase::add_table(StoreTable table) {
    const int id = next_table_id_++;
    auto& added = tables_[id] = std::move(table);
    if (db_) {
        exec(db_, added.schema);
        added.clear();
        if (!added.load(db_))
            engine::log_line("progress store: cannot read a table of ", path_, ": ",
                             describe(db_, sqlite3_errcode(db_)));
    }
    return id;
}

void StoreDatabase::remove_table(int id) {
    tables_.erase(id);
}

bool StoreDatabase::open(const std::string& data_dir) {
    if (db_) close();
    path_ = (fs::path(data_dir) / kFileName).string();
    write_failing_ = false;
    file_lost_ = false;
    waiting_for_folder_ = false;
    file_known_ = false;
    log_known_ = false;
    writer_elsewhere_ = false;
    for (auto& [id, table] : tables_) table.clear();

    std::error_code ec;
    fs::create_directories(data_dir, ec);
    if (!take_writer_lock()) {
        // Another copy of the game writes here: its progress is read, and nothing is ever written.
        read_file_at_start_ = load_read_only();
        return false;
    }

    // A backup that is no regular file (a folder, a FIFO) cannot be read or replaced: it is kept aside,
    // and there is no backup.
    const std::string backup = path_ + ".bak";
    if (save_file_kind(backup) == SaveFileKind::Other) {
        engine::log_line("progress store: the backup ", backup, " is ", describe_save_file(backup),
                         ", not a file");
        move_aside(backup, "the backup that is no file");
    }

    std::string reason;
    const Attempt attempt = open_and_recover(&reason);
    if (attempt == Attempt::Unwritable) {
        engine::log_line("progress store: cannot write ", path_, " (", reason,
                         "); progress is kept in memory only until saving works (retried every ",
                         kRetryInterval, " commits and at every scene load)");
        read_file_at_start_ = load_read_only();
        began_empty_ = !holds_progress();
        waiting_for_folder_ = true;
        retry_countdown_ = kRetryInterval;
        return false;
    }
    began_empty_ = !holds_progress();
    return true;
}

StoreDatabase::Attempt StoreDatabase::open_and_recover(std::string* reason) {
    Attempt attempt = Attempt::Damaged;
    if (save_file_kind(path_) == SaveFileKind::Other)
        *reason = "it is " + describe_save_file(path_) + ", not a file";
    else if (size_of(path_) == 0 && size_of(path_ + ".bak") > 0)
        attempt = restore_missing(reason);
    else
        attempt = try_open(reason);
    if (attempt == Attempt::Damaged) attempt = recover(*reason, reason);
    return attempt;
}

StoreDatabase::Attempt StoreDatabase::restore_missing(std::string* reason) {
    // No save file (or an empty one: SQLite would take it for a new database) beside a backup that
    // holds one: the file was lost, so the backup is restored as for a damaged file.
    const bool empty_file = exists(path_);
    engine::log_line("progress store: ", path_, empty_file ? " is empty" : " is missing",
                     "; restoring the backup");
    // A log left without its file belongs to no database; replayed into the backup it would damage it.
    if (exists(path_ + "-wal") && !move_aside(path_ + "-wal", "the log left without its file")) {
        *reason = "the log left without its file could not be moved aside";
        return Attempt::Unwritable;
    }
    std::error_code ec;
    fs::remove(path_ + "-shm", ec);
    if (!restore_backup()) {
        *reason = "the backup could not be restored";
        return Attempt::Unwritable;
    }
    const Attempt attempt = try_open(reason);
    if (attempt == Attempt::Ok)
        engine::log_line("progress store: restored progress from the backup ", kFileName, ".bak");
    // A damaged backup goes through the usual recovery: moved aside, then an empty file.
    return attempt;
}

// `damage` is a copy on purpose: the caller passes its own reason, which `reason` then overwrites.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
StoreDatabase::Attempt StoreDatabase::recover(std::string damage, std::string* reason) {
    engine::log_line("progress store: ", path_, " is damaged (", damage, ")");
    if (!move_aside(path_, "the damaged file")) {
        *reason = "the damaged file could not be moved aside";
        return Attempt::Unwritable;
    }
    if (restore_backup()) {
        const Attempt attempt = try_open(reason);
        if (attempt == Attempt::Ok) {
            engine::log_line("progress store: restored progress from the backup ", kFileName, ".bak");
            return attempt;
        }
        if (attempt == Attempt::Unwritable) return attempt;
        engine::log_line("progress store: the backup is damaged too (", *reason, ")");
        // The restored copy is the backup's content: keep it too, so the next backup cannot erase it.
        if (!move_aside(path_, "the damaged file")) {
            *reason = "the damaged backup could not be moved aside";
            return Attempt::Unwritable;
        }
    } else {
        engine::log_line("progress store: no backup to restore");
    }
    const Attempt attempt = try_open(reason);
    if (attempt == Attempt::Ok) engine::log_line("progress store: starting with empty progress");
    return attempt == Attempt::Damaged ? Attempt::Unwritable : attempt;
}

StoreDatabase::Attempt StoreDatabase::try_open(std::string* reason) {
    close_connection();
    for (auto& [id, table] : tables_) table.clear();
    if (save_file_kind(path_) == SaveFileKind::Other) {
        *reason = "it is " + describe_save_file(path_) + ", not a file";
        return Attempt::Damaged;
    }
    if (lacks_database_header(path_)) {
        *reason = "not a database file";
        return Attempt::Damaged;
    }
    const Attempt attempt = open_file(reason);
    if (attempt != Attempt::Ok) {
        for (auto& [id, table] : tables_) table.clear();
        return attempt;
    }
    if (!load_tables()) {
        // Past the integrity check, a plain SQL error means the file holds tables of another shape (a
        // column missing, a view in a table's place): no folder or disk problem reads that way, so it
        // is damage, not a reason to give up saving.
        const int rc = sqlite3_errcode(db_);
        *reason = describe(db_, rc);
        const bool damaged = is_damage(rc) || (rc & 0xff) == SQLITE_ERROR;
        close_connection();
        for (auto& [id, table] : tables_) table.clear();
        return damaged ? Attempt::Damaged : Attempt::Unwritable;
    }
    remember_file();
    return Attempt::Ok;
}

StoreDatabase::Attempt StoreDatabase::open_file(std::string* reason) {
    // A log that fails its checks is never replayed (SQLite would silently take part of it, mixing
    // states): it is kept aside byte for byte and the database starts from its own pages.
    if (const auto fault = write_ahead_log_fault(path_)) {
        engine::log_line("progress store: its log ", kFileName, "-wal cannot be replayed (", *fault,
                         "); starting from the database without it");
        if (!move_aside(path_ + "-wal", "the log")) {
            *reason = "the log that cannot be replayed could not be moved aside";
            return Attempt::Unwritable;
        }
        std::error_code ec;
        fs::remove(path_ + "-shm", ec);  // the index of that log
    }
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        *reason = describe(db_, rc);
        close_connection();
        return is_damage(rc) ? Attempt::Damaged : Attempt::Unwritable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another connection writing (a tool, never a second copy of the game: see the writer lock) is
    // waited for briefly instead of counting a failed save.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    auto fail = [&](int code) {
        *reason = describe(db_, code);
        const bool damaged = is_damage(code) || is_unreadable_schema(db_, code);
        close_connection();
        return damaged ? Attempt::Damaged : Attempt::Unwritable;
    };

    // Key hashes scatter rows over the whole table, so a commit dirties roughly one page per changed
    // key: small pages keep that write small. It only takes effect when the file is created.
    if ((rc = exec(db_, "PRAGMA page_size=1024")) != SQLITE_OK) return fail(rc);
    const std::string mode = pragma_text(db_, "PRAGMA journal_mode=WAL", &rc);
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
        *reason = "the folder does not allow a write-ahead log";
        close_connection();
        return Attempt::Unwritable;
    }
    // NORMAL: a commit is safe against the game being killed at any moment (the log is written before
    // the commit returns); only a power cut may lose the last commits, never the file. Save checkpoints.
    if ((rc = exec(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    // Checkpoint at 4000 small pages: the same 4 MB log as SQLite's default, in fewer, cheaper rounds.
    if ((rc = exec(db_, "PRAGMA wal_autocheckpoint=4000")) != SQLITE_OK) return fail(rc);

    const std::string check = pragma_text(db_, "PRAGMA quick_check", &rc);
    if (rc != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        *reason = "integrity check: " + check;
        for (char& c : *reason)
            if (c == '\n') c = ' ';
        close_connection();
        return Attempt::Damaged;
    }

    // The version is written at every open, changed or not: that write is the start's proof that the
    // file can take a commit (a full disk or a read-only file is found here, not at the first save).
    std::string schema = "BEGIN;";
    for (const auto& [id, table] : tables_) schema += table.schema + ";";
    schema += "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
    if ((rc = exec(db_, schema)) != SQLITE_OK) {
        // A plain SQL error here is a table of another shape in the file's place: damage too.
        if ((rc & 0xff) != SQLITE_ERROR) return fail(rc);
        *reason = describe(db_, rc);
        close_connection();
        return Attempt::Damaged;
    }
    return Attempt::Ok;
}

bool StoreDatabase::load_tables() {
    for (auto& [id, table] : tables_) {
        table.clear();
        if (!table.load(db_)) return false;
    }
    return true;
}

void StoreDatabase::close_connection() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool StoreDatabase::move_aside(const std::string& what, const char* description) {
    close_connection();
    const std::string target = engine::set_aside(what);
    if (target.empty()) {
        engine::log_line("progress store: cannot move ", what, " aside: ", std::strerror(errno));
        return false;
    }
    // The log belongs with its file; the shared-memory index is rebuilt from them, so it goes.
    std::error_code ec;
    if (exists(what + "-wal")) fs::rename(what + "-wal", target + "-wal", ec);
    fs::remove(what + "-shm", ec);
    engine::log_line("progress store: moved ", description, " to ", fs::path(target).filename().string());
    return true;
}

bool StoreDatabase::restore_backup() {
    const std::string backup = path_ + ".bak";
    if (!is_regular(backup)) return false;
    std::error_code ec;
    fs::copy_file(backup, path_, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        engine::log_line("progress store: cannot restore the backup: ", ec.message());
        return false;
    }
    return true;
}

bool StoreDatabase::load_read_only() {
    close_connection();
    if (size_of(path_) == 0) return true;  // nothing saved there: memory holds all there is
    // First as a normal reader (sees the write-ahead log); if the folder forbids even that, as an
    // immutable file.
    const std::string immutable = "file:" + path_ + "?immutable=1";
    for (const std::string& name : {path_, immutable}) {
        int rc = sqlite3_open_v2(name.c_str(), &db_,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        if (rc == SQLITE_OK && load_tables()) {
            close_connection();
            engine::log_line("progress store: read the saved progress from ", path_);
            return true;
        }
        close_connection();
    }
    for (auto& [id, table] : tables_) table.clear();
    return false;
}

bool StoreDatabase::close() {
    if (writer_elsewhere_) {
        const bool saved = !has_changes();
        if (!saved)
            engine::log_line(
                "progress store: this run's progress was not saved: another copy of the game "
                "writes ",
                path_);
        for (auto& [id, table] : tables_) table.changes_written();
        close_connection();
        return saved;
    }
    if (waiting_for_file()) reconnect();
    bool saved = true;
    if (db_) {
        saved = commit_now();
        if (saved) write_backup();
        close_connection();
    } else if (waiting_for_file()) {
        saved = !has_changes();
    }
    if (!saved) {
        engine::log_line("progress store: this run's progress could not be saved: ", path_,
                         waiting_for_file() ? " cannot be written" : " refused the last changes");
        // Said once; the values stay readable in memory.
        for (auto& [id, table] : tables_) table.changes_written();
    }
    file_lost_ = false;
    waiting_for_folder_ = false;
    write_failing_ = false;
    release_writer_lock();  // nothing is written after a close, so the folder is free for another copy
    return saved;
}

bool StoreDatabase::has_changes() const {
    for (const auto& [id, table] : tables_)
        if (table.has_changes()) return true;
    return false;
}

bool StoreDatabase::waiting_for_file() const {
    return file_lost_ || waiting_for_folder_;
}

bool StoreDatabase::unsaved() const {
    return has_changes() && (waiting_for_file() || write_failing_ || writer_elsewhere_);
}

void StoreDatabase::commit() {
    if (writer_elsewhere_) return;  // held in memory: this copy never writes
    if (!has_changes()) {
        // Nothing to write, but the files are still looked at now and then: a log or save file deleted
        // while nothing changes would otherwise take the progress since the last checkpoint with it.
        if (db_ && ++idle_commits_ >= kIdleCheckInterval) {
            idle_commits_ = 0;
            if (!file_in_place()) commit_now();
        }
        return;
    }
    if (waiting_for_file()) {
        // No file can be written yet: everything stays in memory (it is all written once one can be),
        // and getting one is retried now and then.
        if (--retry_countdown_ > 0 || !reconnect()) return;
    }
    if (!db_) {
        // Memory only, by choice (never opened): there is nowhere to write.
        for (auto& [id, table] : tables_) table.changes_written();
        return;
    }
    if (write_failing_ && --retry_countdown_ > 0) return;
    commit_now();
}

void StoreDatabase::retry_now() {
    if (writer_elsewhere_ || !has_changes()) return;
    if (waiting_for_file() && !reconnect()) return;
    if (db_) commit_now();
}

void StoreDatabase::save() {
    if (writer_elsewhere_) return;
    if (waiting_for_file() && !reconnect()) return;
    if (!db_) return;
    if (commit_now()) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

bool StoreDatabase::commit_now() {
    if (writer_elsewhere_) return false;
    // SQLite writes on into a file that was deleted or moved (its open handles stay valid), and that
    // progress would be gone at the next start: check the file is still the one at its path.
    switch (check_files()) {
        case FileCheck::InPlace:
            break;
        case FileCheck::FileGone:
            engine::log_line("progress store: ", path_,
                             " is no longer in its folder (removed, moved or replaced); writing the progress "
                             "held in memory into a new file");
            if (!rehome()) return false;
            break;
        case FileCheck::LogGone:
            engine::log_line("progress store: its log ", kFileName,
                             "-wal is no longer in its folder (removed, moved or replaced); writing the "
                             "progress held in memory again");
            if (!rewrite_log()) return false;
            break;
    }
    bool changed = false;
    for (const auto& [id, table] : tables_) changed = changed || table.has_changes();
    if (!changed) return true;

    int rc = exec(db_, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        for (auto& [id, table] : tables_) {
            if (table.has_changes() && !table.write_changes(db_)) {
                rc = sqlite3_errcode(db_);
                if (rc == SQLITE_OK) rc = SQLITE_ERROR;
                break;
            }
        }
    }
    if (rc == SQLITE_OK) rc = exec(db_, "COMMIT");
    if (rc != SQLITE_OK) {
        const std::string reason = describe(db_, rc);
        if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
        report_write_failure(reason);
        return false;
    }
    for (auto& [id, table] : tables_) table.changes_written();
    if (write_failing_) engine::Log::write("progress store: saving works again");
    write_failing_ = false;
    return true;
}

void StoreDatabase::report_write_failure(const std::string& reason) {
    if (!write_failing_)
        engine::log_line("progress store: cannot save to ", path_, " (", reason,
                         "); progress is kept in memory and saving is retried");
    write_failing_ = true;
    retry_countdown_ = kRetryInterval;
}

bool StoreDatabase::holds_progress() const {
    for (const auto& [id, table] : tables_)
        if (table.holds_progress && table.holds_progress()) return true;
    return false;
}

void StoreDatabase::write_backup() {
    const std::string backup = path_ + ".bak";
    const std::string temp = backup + ".tmp";
    if (!holds_progress() && size_of(backup) > 0) {
        // A run that ends with no progress at all (a lost file nobody noticed, a tool's run) must not
        // overwrite the last good copy of the player's progress.
        engine::log_line("progress store: the store holds no progress; the backup ", kFileName,
                         ".bak is kept as it is");
        return;
    }
    std::error_code ec;
    fs::remove(temp, ec);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &copy,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The copy is a new file that only its rename makes the backup, so a rollback journal on disk would
    // guard nothing (a copy cut short is never renamed, and removed by the next backup): the journal is
    // kept in memory. The copy's pages are still synced before the rename.
    if (rc == SQLITE_OK) rc = exec(copy, "PRAGMA journal_mode=MEMORY");
    if (rc == SQLITE_OK) {
        sqlite3_backup* job = sqlite3_backup_init(copy, "main", db_, "main");
        if (job) {
            sqlite3_backup_step(job, -1);
            sqlite3_backup_finish(job);
        }
        rc = sqlite3_errcode(copy);
    }
    const std::string reason = describe(copy, rc);
    sqlite3_close_v2(copy);
    if (rc == SQLITE_OK) fs::rename(temp, backup, ec);
    if (rc != SQLITE_OK || ec) {
        engine::log_line("progress store: cannot write the backup ", backup, " (",
                         rc != SQLITE_OK ? reason : ec.message(), ")");
        fs::remove(temp, ec);
    }
}

sqlite3_stmt* StoreDatabase::statement(const char* sql) {
    if (!db_) return nullptr;
    auto it = statements_.find(sql);
    if (it != statements_.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    statements_.emplace(sql, stmt);
    return stmt;
}

}  // namespace game
