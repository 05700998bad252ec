// How the store gets a file to write back: noticing the save file or its log leaving their paths, making
// a new file when the old one went away, a new log when only the log did, and opening the path for
// writing once a folder that could not be written at start (read-only, full) can be.
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "game/shell/store/store_database.h"
#include "game/shell/store/store_files.h"

namespace game {
namespace fs = std::filesystem;

namespace {
bool same_file(const std::string& path, bool known, unsigned long long device, unsigned long long inode) {
    if (!known) return true;  // nothing to compare with: trust the connection
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

bool identify(const std::string& path, unsigned long long* device, unsigned long long* inode) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    *device = info.st_dev;
    *inode = info.st_ino;
    return true;
}

uintmax_t size_of(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

void remove_log_files(const std::string& path) {
    std::error_code ec;
    fs::remove(path + "-wal", ec);
    fs::remove(path + "-shm", ec);
}
}  // namespace

void StoreDatabase::remember_file() {
    file_known_ = identify(path_, &file_device_, &file_inode_);
    // The connection keeps its log open from its first read to its close, so the log found now is the
    // one it writes.
    log_known_ = identify(path_ + "-wal", &log_device_, &log_inode_);
}

StoreDatabase::FileCheck StoreDatabase::check_files() const {
    if (!same_file(path_, file_known_, file_device_, file_inode_)) return FileCheck::FileGone;
    if (!same_file(path_ + "-wal", log_known_, log_device_, log_inode_)) return FileCheck::LogGone;
    return FileCheck::InPlace;
}

bool StoreDatabase::reconnect() {
    return file_lost_ ? rehome() : reopen_for_writing();
}

bool StoreDatabase::stop_writing() {
    // The folder came back with another copy of the game writing it: that copy's progress is not
    // touched; this one keeps what it holds in memory and writes nothing more.
    close_connection();
    file_lost_ = false;
    waiting_for_folder_ = false;
    write_failing_ = false;
    return false;
}

bool StoreDatabase::folder_holds_progress() {
    close_connection();
    for (const std::string& file : {path_, path_ + ".bak"}) {
        if (save_file_kind(file) != SaveFileKind::Regular || size_of(file) == 0) continue;
        // Read only, and without a log that would not be replayed at the open.
        const bool whole_log = file != path_ || !write_ahead_log_fault(path_);
        const std::string name = "file:" + file + (whole_log ? "" : "?immutable=1");
        sqlite3* probe = nullptr;
        bool found = false;
        if (sqlite3_open_v2(name.c_str(), &probe,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                            nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(probe, kBusyTimeoutMs);
            for (const auto& [id, table] : tables_)
                found = found || (table.file_holds_progress && table.file_holds_progress(probe));
        }
        sqlite3_close_v2(probe);
        if (found) return true;
    }
    return false;
}

bool StoreDatabase::adopt_found_progress() {
    size_t dropped = 0;
    for (const auto& [id, table] : tables_)
        if (table.held_values) dropped += table.held_values();
    engine::log_line("progress store: ", path_,
                     " (or its backup) now holds saved progress that was not there at the start; it is kept, "
                     "and this session, begun with no saved progress, is not: its ",
                     dropped, " progress values are dropped");
    std::string reason;
    const Attempt attempt = open_and_recover(&reason);
    file_lost_ = false;
    write_failing_ = false;
    if (attempt != Attempt::Ok) {
        // The save is there but cannot be written yet: it is read, and writing is tried again later.
        close_connection();
        read_file_at_start_ = load_read_only();
        began_empty_ = !holds_progress();
        waiting_for_folder_ = true;
        retry_countdown_ = kRetryInterval;
        engine::log_line("progress store: cannot write ", path_, " yet (", reason, "); retried later");
        return false;
    }
    began_empty_ = !holds_progress();
    waiting_for_folder_ = false;
    read_file_at_start_ = true;
    engine::log_line("progress store: read the saved progress from ", path_);
    return true;
}

bool StoreDatabase::rehome() {
    close_connection();
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    if (!take_writer_lock()) return stop_writing();
    // A session that began with no progress finding a save where its file was (a late mount over the
    // folder) keeps that save rather than moving it aside for a new game.
    if (began_empty_ && folder_holds_progress()) return adopt_found_progress();
    std::string reason;
    // Whatever now lies at the path is not this run's file; it is kept, under another name.
    Attempt attempt = Attempt::Unwritable;
    if (save_file_kind(path_) != SaveFileKind::Missing && !move_aside(path_, "the file found in its place")) {
        reason = "another file is in its place";
    } else {
        remove_log_files(path_);  // a log left without its file would be replayed into the new one
        attempt = open_file(&reason);
    }
    if (attempt != Attempt::Ok) {
        close_connection();
        if (!file_lost_)
            engine::log_line("progress store: cannot make a new ", path_, " (", reason,
                             "); progress is kept in memory and saving is retried");
        file_lost_ = true;
        retry_countdown_ = kRetryInterval;
        return false;
    }
    remember_file();
    for (auto& [id, table] : tables_) table.mark_all_changed();
    file_lost_ = false;
    write_failing_ = false;
    engine::log_line("progress store: made a new ", path_, "; the progress held in memory goes into it");
    return true;
}

bool StoreDatabase::rewrite_log() {
    // Closing checkpoints what the deleted log still holds (SQLite reads it through its open handle)
    // into the file; the memory contents are written again all the same, so nothing depends on that.
    close_connection();
    remove_log_files(path_);
    std::string reason;
    Attempt attempt = open_file(&reason);
    if (attempt == Attempt::Damaged && move_aside(path_, "the damaged file")) attempt = open_file(&reason);
    if (attempt != Attempt::Ok) {
        close_connection();
        engine::log_line("progress store: cannot open ", path_, " again (", reason,
                         "); progress is kept in memory and saving is retried");
        file_lost_ = true;  // from here on, as for a file gone: a new one is made when possible
        retry_countdown_ = kRetryInterval;
        return false;
    }
    remember_file();
    for (auto& [id, table] : tables_) table.mark_all_changed();
    write_failing_ = false;
    return true;
}

bool StoreDatabase::reopen_for_writing() {
    close_connection();
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    if (!take_writer_lock()) return stop_writing();
    // The folder was not there (or empty) at the start and holds a save now: never written over with a
    // session that began empty.
    if (began_empty_ && folder_holds_progress()) return adopt_found_progress();
    std::string reason;
    Attempt attempt = Attempt::Unwritable;
    if (size_of(path_) > 0 && read_file_at_start_) {
        // Memory holds what the file had plus this run's changes: writing them all into it loses
        // nothing, and keys deleted this run are among the changes.
        attempt = open_file(&reason);
        if (attempt == Attempt::Damaged && move_aside(path_, "the damaged file")) {
            remove_log_files(path_);
            attempt = open_file(&reason);
        }
    } else if (size_of(path_) > 0) {
        // A file that could not even be read at start holds progress this run never saw: it is kept
        // aside, byte for byte, rather than mixed with the run's.
        if (move_aside(path_, "the file that could not be read at start")) attempt = open_file(&reason);
    } else {
        remove_log_files(path_);
        attempt = open_file(&reason);
    }
    if (attempt != Attempt::Ok) {
        close_connection();
        retry_countdown_ = kRetryInterval;
        return false;
    }
    remember_file();
    for (auto& [id, table] : tables_) table.mark_all_changed();
    waiting_for_folder_ = false;
    write_failing_ = false;
    engine::log_line("progress store: ", path_,
                     " can be written now; the progress held in memory goes into it");
    return true;
}

}  // namespace game
