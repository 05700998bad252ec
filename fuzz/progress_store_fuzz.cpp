// Fuzzes the progress store with an arbitrary progress.db. Opening never crashes and never gives up on a
// writable folder; a file that is not a database at all is moved aside byte for byte; and whatever was
// read, the store then writes, commits and closes to a healthy file that reopens with the new values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "game/shell/store/progress_store.h"

namespace fs = std::filesystem;

namespace {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "progress_store_fuzz: %s\n", what);
    std::abort();
}

const char kKeyMaterial[] = "9f3c1a7e5b2d48c6a0e1f47b93d2c5a8e6b1047f2d9c3a5e8b7f60d14c2e9a3b";

/// One folder per process, emptied before every input.
const fs::path& data_dir() {
    static const fs::path dir = [] {
        // Memory-backed when the machine has it: the store syncs on every commit.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "redline_store_fuzz_XXXXXX").string();
        check(mkdtemp(pattern.data()) != nullptr, "cannot create the temporary folder");
        return fs::path(pattern);
    }();
    return dir;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool has_sqlite_header(const uint8_t* data, size_t size) {
    static const char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    return size >= sizeof kHeader && std::memcmp(data, kHeader, sizeof kHeader) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::set_echo(false), true);
    (void)quiet;
    const fs::path& dir = data_dir();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    {
        std::ofstream out(dir / "progress.db", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    game::ProgressStore& store = game::ProgressStore::instance();
    check(store.open(dir.string(), kKeyMaterial), "a writable folder was refused");
    if (size > 0 && !has_sqlite_header(data, size)) {
        check(fs::exists(dir / "progress.db.broken-1"), "a file that is no database was not moved aside");
        check(
            read_file(dir / "progress.db.broken-1") == std::string(reinterpret_cast<const char*>(data), size),
            "the moved-aside file is not the damaged one");
    }

    // Whatever came in, reads are answered and writes stick.
    (void)store.GetInt("Money");
    (void)store.GetFloat("Volume", 1.f);
    (void)store.GetString("CarName");
    (void)store.GetBool("Sound");
    (void)store.HasKey("Level");
    store.SetInt("Money", 1234);
    store.SetString("CarName", "fuzz");
    store.SetBool("Sound", true);
    store.commit();
    store.SetFloat("Volume", 0.5f);
    store.close();

    check(store.open(dir.string(), kKeyMaterial), "the store cannot reopen its own file");
    check(store.GetInt("Money") == 1234, "an int was lost across close");
    check(store.GetString("CarName") == "fuzz", "a string was lost across close");
    check(store.GetBool("Sound"), "a bool was lost across close");
    check(store.GetFloat("Volume") == 0.5f, "a float was lost across close");
    store.close();
    return 0;
}
