// One writer per data folder: the advisory lock on DATA_DIR/progress.lock. flock() locks belong to the
// open file, so the kernel drops the lock when the process ends, however it ends, and a second open of
// the same file (another copy of the game) is refused it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "game/shell/store/store_database.h"

namespace game {
namespace fs = std::filesystem;

#ifndef __EMSCRIPTEN__
namespace {
bool same_inode(int fd, const std::string& path) {
    struct stat held {};
    struct stat there {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
           held.st_ino == there.st_ino;
}
}  // namespace
#endif

bool StoreDatabase::take_writer_lock() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's own rule picks the one tab that writes
#else
    const fs::path folder = fs::path(path_).parent_path();
    const std::string path = (folder / kLockFileName).string();
    // Still the lock file in the folder: held. A folder removed and made again has a new one to take.
    if (lock_fd_ >= 0 && lock_path_ == path && same_inode(lock_fd_, path)) return true;
    // Never follows a link, never waits on a FIFO.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0 && errno != ENOENT) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return true;  // no folder yet, or it cannot be written: nothing is written there either
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        engine::log_line("progress store: ", path, " is not a file; the folder is written without its lock");
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            writer_elsewhere_ = true;
            engine::log_line("progress store: the game is already open on the data folder ", folder.string(),
                             " (another copy holds ", kLockFileName,
                             "); this copy runs without writing: progress made here is not saved");
            return false;
        }
        engine::log_line("progress store: cannot lock ", path, " (", std::strerror(error),
                         "); the folder is written without its lock");
        return true;
    }
    release_writer_lock();
    lock_fd_ = fd;
    lock_path_ = path;
    return true;
#endif
}

void StoreDatabase::release_writer_lock() {
    if (lock_fd_ >= 0) ::close(lock_fd_);  // closing the only descriptor drops the lock
    lock_fd_ = -1;
    lock_path_.clear();
}

}  // namespace game
