#pragma once
// A full disk for the store, made in SQLite's own file layer: while a ScopedFullDisk lives, every write
// through SQLite's default file system (the store's database, its log and the backup) fails with
// SQLITE_FULL, as a disk with no space left does; reads, locks and the shared-memory index work on.
// It wraps the default file system, so it needs neither root nor a small mount. The same layer kills
// at every write: while a ScopedWriteWatch lives, its callback runs before each write and after each
// sync, where a test copies the files as a kill at that moment would leave them.
#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <utility>

namespace store_test {

class FullDiskVfs {
  public:
    static FullDiskVfs& instance() {
        static FullDiskVfs vfs;
        return vfs;
    }
    void set_full(bool full) { full_ = full; }
    bool full() const { return full_; }
    void set_write_watch(std::function<void()> watch) { watch_ = std::move(watch); }

  private:
    struct File {
        sqlite3_file base;   // pMethods: the wrapping methods
        sqlite3_file* real;  // the default file system's file, stored right after this struct
    };

    FullDiskVfs() {
        real_vfs_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_vfs_;
        vfs_.zName = "redline-full-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_vfs_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FullDiskVfs::open;
        sqlite3_vfs_register(&vfs_, 1);
    }

    static FullDiskVfs& of(sqlite3_vfs* vfs) { return *static_cast<FullDiskVfs*>(vfs->pAppData); }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out_flags) {
        FullDiskVfs& self = of(vfs);
        File* wrapped = reinterpret_cast<File*>(file);
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        std::memset(wrapped->real, 0, static_cast<size_t>(self.real_vfs_->szOsFile));
        const int rc = self.real_vfs_->xOpen(self.real_vfs_, name, wrapped->real, flags, out_flags);
        if (!wrapped->real->pMethods) {
            wrapped->base.pMethods = nullptr;
            return rc;
        }
        self.methods_ = *wrapped->real->pMethods;
        self.methods_.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        self.methods_.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xRead(real(f), buf, n, at);
        };
        self.methods_.xWrite = [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
            if (instance().full_) return SQLITE_FULL;
            if (instance().watch_) instance().watch_();
            return real(f)->pMethods->xWrite(real(f), buf, n, at);
        };
        self.methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        self.methods_.xSync = [](sqlite3_file* f, int sync_flags) {
            const int synced = real(f)->pMethods->xSync(real(f), sync_flags);
            if (instance().watch_) instance().watch_();
            return synced;
        };
        self.methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        self.methods_.xLock = [](sqlite3_file* f, int lock) {
            return real(f)->pMethods->xLock(real(f), lock);
        };
        self.methods_.xUnlock = [](sqlite3_file* f, int lock) {
            return real(f)->pMethods->xUnlock(real(f), lock);
        };
        self.methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        self.methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        self.methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        self.methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        if (self.methods_.iVersion >= 2) {
            self.methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
            };
            self.methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int lock_flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, lock_flags);
            };
            self.methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
            self.methods_.xShmUnmap = [](sqlite3_file* f, int del) {
                return real(f)->pMethods->xShmUnmap(real(f), del);
            };
        }
        if (self.methods_.iVersion >= 3) {
            // Memory-mapped reads would bypass the wrapper's writes: read through xRead only.
            self.methods_.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
                *out = nullptr;
                return SQLITE_OK;
            };
            self.methods_.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
        }
        wrapped->base.pMethods = &self.methods_;
        return rc;
    }

    sqlite3_vfs* real_vfs_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    std::atomic<bool> full_{false};
    std::function<void()> watch_;
};

/// While alive, the disk is full for SQLite; it has room again afterwards (or after `free()`).
class ScopedFullDisk {
  public:
    ScopedFullDisk() { FullDiskVfs::instance().set_full(true); }
    ~ScopedFullDisk() { free(); }
    ScopedFullDisk(const ScopedFullDisk&) = delete;
    ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;
    void free() { FullDiskVfs::instance().set_full(false); }
};

/// While alive, `at_each_write` runs before every write and after every sync SQLite makes: the moments
/// a kill can fall between.
class ScopedWriteWatch {
  public:
    explicit ScopedWriteWatch(std::function<void()> at_each_write) {
        FullDiskVfs::instance().set_write_watch(std::move(at_each_write));
    }
    ~ScopedWriteWatch() { FullDiskVfs::instance().set_write_watch({}); }
    ScopedWriteWatch(const ScopedWriteWatch&) = delete;
    ScopedWriteWatch& operator=(const ScopedWriteWatch&) = delete;
};

}  // namespace store_test
