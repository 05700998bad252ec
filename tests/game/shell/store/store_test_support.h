#pragma once
// Helpers for the progress store tests: a throwaway data folder, raw file access, log watching and a
// way to make a folder truly read-only even when the tests run as root.
#include <unistd.h>
// Root's capabilities are Linux's. The web build's tests run under node, on the real files, and cannot
// change node's capabilities: there permissions bind when node runs without CAP_DAC_OVERRIDE (as any
// user but root, or under scripts/web-unit-tests' setpriv).
#if defined(__EMSCRIPTEN__)
#define REDLINE_NODE_CAPABILITIES 1
#elif __has_include(<linux/capability.h>)
#include <linux/capability.h>
#include <sys/syscall.h>
#define REDLINE_LINUX_CAPABILITIES 1
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/shell/store/plain_prefs.h"
#include "game/shell/store/progress_store.h"
#include "support/temp_dir.h"

namespace store_test {
namespace fs = std::filesystem;

inline const std::string kKeyMaterial = "test key material";

using TempDir = testing_support::TempDir;

inline std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// Copies the database and its write-ahead log as they are on disk right now: what a restart after the
/// game was killed at this moment would find.
inline void snapshot_files(const TempDir& from, const TempDir& to, bool with_log = true) {
    for (const char* name : {"progress.db", "progress.db-wal"}) {
        if (!with_log && std::string(name).ends_with("-wal")) continue;
        if (fs::exists(from.path() / name))
            fs::copy_file(from.path() / name, to.path() / name, fs::copy_options::overwrite_existing);
    }
}

/// The log lines written since construction.
class LogWatch {
  public:
    LogWatch() : start_(engine::Log::sequence()) {}
    std::vector<std::string> lines() const {
        uint64_t next = 0;
        return engine::Log::since(start_, &next);
    }
    size_t count(const std::string& fragment) const {
        size_t n = 0;
        for (const auto& line : lines())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }
    bool saw(const std::string& fragment) const { return count(fragment) > 0; }
    std::string all() const {
        std::string text;
        for (const auto& line : lines()) text += line + "\n";
        return text;
    }

  private:
    uint64_t start_;
};

/// While alive, file permissions bind this process even as root (CAP_DAC_OVERRIDE leaves the effective
/// set). `active()` is false when that could not be arranged.
class ScopedFilePermissions {
  public:
#if defined(REDLINE_LINUX_CAPABILITIES)
    ScopedFilePermissions() {
        if (geteuid() != 0) {
            active_ = true;
            return;
        }
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        dropped_ = active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~ScopedFilePermissions() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
    }
#elif defined(REDLINE_NODE_CAPABILITIES)
    ScopedFilePermissions() {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("CapEff:", 0) != 0) continue;
            constexpr unsigned long long kDacOverride = 1ull << 1;  // CAP_DAC_OVERRIDE
            active_ = (std::strtoull(line.c_str() + 7, nullptr, 16) & kDacOverride) == 0;
        }
    }
#else
    ScopedFilePermissions() = default;
#endif
    ScopedFilePermissions(const ScopedFilePermissions&) = delete;
    ScopedFilePermissions& operator=(const ScopedFilePermissions&) = delete;
    bool active() const {
        return active_;
    }

  private:
#if defined(REDLINE_LINUX_CAPABILITIES)
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
#endif
    bool active_ = false;
};

/// Each test gets the process-wide store opened on a fresh folder, closed again afterwards.
class ProgressStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(store.open(dir.str(), kKeyMaterial)); }
    void TearDown() override { store.close(); }
    void reopen() {
        store.close();
        ASSERT_TRUE(store.open(dir.str(), kKeyMaterial));
    }

    TempDir dir;
    game::ProgressStore& store = game::ProgressStore::instance();
    game::PlainPrefs& prefs = game::PlainPrefs::instance();
};

}  // namespace store_test
