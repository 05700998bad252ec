#pragma once
// A fresh, uniquely named folder under the system's temporary folder, removed with everything in it
// when the object goes: at the end of the test, after a failed assertion or a thrown exception alike.
// ctest runs tests in parallel processes, so no test writes a fixed path. Every test folder is made
// through this class (TempDataFolder and the other support helpers hold one).
//
// A run that is killed (a timeout, Ctrl-C, a crash) cannot clean up, so each folder's name carries the
// id of the process that made it, "redline-test-PID-[LABEL-]XXXXXX", and the first folder a test process
// makes first removes the ones whose process no longer exists. A folder of a running process is never
// touched.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

/// Whether `name` is a test folder ("PREFIX-PID-...") of a process that has ended; false for any other
/// name.
inline bool is_stale_test_folder(const std::string& name, const std::string& prefix = "redline-test") {
    if (name.rfind(prefix + "-", 0) != 0) return false;
    const std::string rest = name.substr(prefix.size() + 1);
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || rest.size() - dash - 1 < 6) return false;
    long pid = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9' || pid > 100000000) return false;
        pid = pid * 10 + (rest[i] - '0');
    }
    if (pid <= 0 || pid == static_cast<long>(getpid())) return false;
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

/// Removes the folder `path` and everything in it, read-only folders inside included.
inline void remove_test_folder(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    // Each folder is opened for writing before the walk goes into it.
    for (auto it = fs::recursive_directory_iterator(path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code ignored;
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path, ec);
}

/// Removes the test folders left in `where` by processes that have ended.
inline void remove_stale_test_folders(const std::filesystem::path& where,
                                      const std::string& prefix = "redline-test") {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(where, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (is_stale_test_folder(it->path().filename().string(), prefix)) remove_test_folder(it->path());
    }
}

class TempDir {
  public:
    /// `label` (optional) goes into the folder's name, to tell the folders of one test apart.
    explicit TempDir(const std::string& label = "") {
        static const bool swept = [] {
#ifndef __EMSCRIPTEN__  // node's run gives every run its own temporary folder and removes it
            remove_stale_test_folders(std::filesystem::temp_directory_path());
#endif
            return true;
        }();
        (void)swept;
        const std::string base =
            (std::filesystem::temp_directory_path() /
             ("redline-test-" + std::to_string(getpid()) + "-" + (label.empty() ? "" : label + "-")))
                .string();
        std::string pattern = base + "XXXXXX";
        // Under node every process has one pid and mkdtemp's names come from the clock, so a folder made
        // right after another can find every name it tries taken: then a count tells the names apart.
        for (int attempt = 1; !mkdtemp(pattern.data()); ++attempt) {
            if (errno != EEXIST || attempt > 100) {
                std::fprintf(stderr, "TempDir: cannot make %s: %s\n", pattern.c_str(), std::strerror(errno));
                std::abort();
            }
            pattern = base + std::to_string(attempt) + "-XXXXXX";
        }
        path_ = pattern;
    }
    // A test may have left folders in it read-only.
    ~TempDir() {
        remove_test_folder(path_);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const {
        return path_;
    }
    std::string str() const {
        return path_.string();
    }
    /// The path of `name` inside the folder.
    std::string file(const std::string& name) const {
        return (path_ / name).string();
    }

  private:
    std::filesystem::path path_;
};

}  // namespace testing_support
