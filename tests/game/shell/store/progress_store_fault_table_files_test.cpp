// The fault table, continued: the files beside the save. Anything may sit at a name the game reads or
// writes in its data folder (a folder, a FIFO, a link, a sparse giant); the real program must start,
// play, name the bad entry in its log and put a regular file in its place. Every run is bounded by
// `timeout`, so a start that hangs fails the row instead of the suite.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "support/run_redline.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::run_redline;
using testing_support::TempDir;

// Far beyond a run of a second; a start that blocks on a FIFO is killed here.
const std::string kTimeLimit = "timeout -s KILL 60";

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool is_plain_file(const fs::path& path) {
    return fs::is_regular_file(fs::symlink_status(path));
}

// A race scene waits for every queued sound before its first frame, so a run of it reads (or makes)
// every file of the sound cache.
testing_support::RedlineRun race(const TempDir& dir, const fs::path& data, const std::string& extra = "") {
    const std::string script = dir.file("race.script");
    if (!fs::exists(script)) std::ofstream(script) << "until-scene 3_ViceCity\nrun 0.5\n";
    return run_redline("--headless --scene 3_ViceCity --seed 4 --data-dir " + data.string() + " " + extra +
                           " --script " + script,
                       kTimeLimit, /*with_stderr=*/true);
}

std::vector<fs::path> sound_files(const fs::path& data) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(data / "sound_cache"))
        if (entry.path().extension() == ".pcm") files.push_back(entry.path());
    return files;
}

void make_fifo(const fs::path& path) {
    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

struct HostileFile {
    const char* what;
    const char* arguments;                       // added to the run (the language the row needs)
    std::function<void(const fs::path&)> plant;  // on a data folder a good run has filled
    const char* logged;                          // what the output must say about it
    std::vector<std::string> replaced;           // names that must be regular files afterwards
};

TEST(FaultTable, AHostileFileInTheDataFolderIsNamedInTheLogAndReplaced) {
    TempDir dir;
    const fs::path good = dir.path() / "good";
    const auto first = race(dir, good, "--language Russian");
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_GE(sound_files(good).size(), 20u);
    const std::string shipped_table = bytes_of(REDLINE_TEST_DIR "/../data/ru.txt");
    ASSERT_EQ(bytes_of(good / "ru.txt"), shipped_table);

    const fs::path outside = dir.path() / "outside.txt";
    const std::vector<HostileFile> rows = {
        {"a folder for every sound of the cache",
         "",
         [](const fs::path& d) {
             for (const fs::path& f : sound_files(d)) {
                 fs::remove(f);
                 fs::create_directories(f / "inside");
             }
         },
         "was damaged (it is a directory; moved aside as ",
         {}},
        {"a FIFO for every sound of the cache",
         "",
         [](const fs::path& d) {
             for (const fs::path& f : sound_files(d)) make_fifo(f);
         },
         "was damaged (it is a FIFO; moved aside as ",
         {}},
        {"a 3 GiB sparse file for every sound of the cache",
         "",
         [](const fs::path& d) {
             for (const fs::path& f : sound_files(d)) fs::resize_file(f, 3ull << 30);
         },
         "was damaged (it is 3221225472 bytes; at most ",
         {}},
        {"a FIFO as English.txt",
         "--language English",
         [](const fs::path& d) { make_fifo(d / "English.txt"); },
         "English.txt was a FIFO; moved aside as ",
         {"English.txt"}},
        {"a FIFO as ru.txt",
         "--language Russian",
         [](const fs::path& d) { make_fifo(d / "ru.txt"); },
         "ru.txt is not a regular file (it is a FIFO); moved aside as ",
         {"ru.txt"}},
        {"a FIFO as redline.log",
         "",
         [](const fs::path& d) { make_fifo(d / "redline.log"); },
         "redline.log was not a regular file (it is a FIFO); moved aside as ",
         {"redline.log"}},
        {"a folder as redline.log",
         "",
         [](const fs::path& d) {
             fs::remove(d / "redline.log");
             fs::create_directories(d / "redline.log" / "inside");
         },
         "redline.log was not a regular file (it is a directory); moved aside as ",
         {"redline.log"}},
        {"redline.log a link to a file outside the folder (never written through)",
         "",
         [&outside](const fs::path& d) {
             std::ofstream(outside) << "not the game's";
             fs::remove(d / "redline.log");
             fs::create_symlink(outside, d / "redline.log");
         },
         "redline.log was not a regular file (it is a symbolic link); moved aside as ",
         {"redline.log"}},
    };
    for (const HostileFile& row : rows) {
        SCOPED_TRACE(row.what);
        const fs::path data = dir.path() / "run";
        fs::remove_all(data);
        fs::copy(good, data, fs::copy_options::recursive);
        row.plant(data);

        const auto run = race(dir, data, row.arguments);
        EXPECT_EQ(run.status, 0) << "the game starts and plays\n" << run.out;
        if (run.status != 0) continue;
        EXPECT_NE(run.out.find("time "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(row.logged), std::string::npos) << run.out;
        for (const std::string& name : row.replaced) {
            EXPECT_TRUE(is_plain_file(data / name)) << name;
            EXPECT_TRUE(fs::exists(fs::symlink_status(data / (name + ".broken-1")))) << name << " kept aside";
            if (name == "ru.txt") {
                EXPECT_EQ(bytes_of(data / name), shipped_table);
            }
        }
        // The cache holds whole sounds again, each the same size as the good run's.
        for (const fs::path& f : sound_files(good)) {
            const fs::path again = data / "sound_cache" / f.filename();
            ASSERT_TRUE(is_plain_file(again)) << again;
            EXPECT_EQ(fs::file_size(again), fs::file_size(f)) << again;
        }
        if (fs::exists(outside)) {
            EXPECT_EQ(bytes_of(outside), "not the game's");
        }
    }
}

}  // namespace

// --export-save PATH writes a regular file or a new name, nothing else: a device, a FIFO or a folder
// at PATH is refused with exit status 1 and the reason, and left as it was; a link is followed to a
// regular file (that file is replaced, the link stays) and refused otherwise.
TEST(FaultTable, AnExportIsWrittenOnlyToARegularFileOrANewName) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path target = dir.path() / "target";
    const fs::path file = dir.path() / "file.rlsave";
    struct Row {
        const char* what;
        std::function<bool()> plant;  // false: this machine cannot make it (a device without root)
        const char* refused;          // the reason printed, or null when the export is written
        fs::file_type left;           // what PATH is afterwards
    };
    const std::vector<Row> rows = {
        {"a new name", [] { return true; }, nullptr, fs::file_type::regular},
        {"a regular file", [&] { return static_cast<bool>(std::ofstream(target) << "old"); }, nullptr,
         fs::file_type::regular},
        {"a link to a regular file",
         [&] {
             std::ofstream(file) << "old";
             fs::create_symlink(file, target);
             return true;
         },
         nullptr, fs::file_type::symlink},
        {"a FIFO", [&] { return ::mkfifo(target.c_str(), 0644) == 0; }, "it is a FIFO", fs::file_type::fifo},
        {"a folder", [&] { return fs::create_directory(target); }, "it is a directory",
         fs::file_type::directory},
        // The null device's numbers: what /dev/null became a regular file from.
        {"a device", [&] { return ::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "it is a device", fs::file_type::character},
        {"a link that leads nowhere",
         [&] {
             fs::create_symlink(dir.path() / "nowhere", target);
             return true;
         },
         "it is a symbolic link that leads nowhere", fs::file_type::symlink},
        {"a link to a FIFO",
         [&] {
             fs::create_symlink(file, target);
             return ::mkfifo(file.c_str(), 0644) == 0;
         },
         "it is a symbolic link to a FIFO", fs::file_type::symlink},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(target);
        fs::remove_all(file);
        if (!row.plant()) {
            std::cout << "skipped: this process cannot make " << row.what << '\n';
            continue;
        }
        const auto run = run_redline("--data-dir " + data.string() + " --export-save " + target.string(),
                                     kTimeLimit, /*with_stderr=*/true);
        EXPECT_EQ(fs::symlink_status(target).type(), row.left) << run.out;
        if (row.refused) {
            EXPECT_EQ(run.status, 1) << run.out;
            EXPECT_NE(run.out.find("cannot export to " + target.string() + ": " + row.refused),
                      std::string::npos)
                << run.out;
            continue;
        }
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(bytes_of(target).rfind("RLSAVE", 0), 0u) << "an export, read through the link too";
        if (row.left == fs::file_type::symlink) {
            std::error_code ec;
            EXPECT_EQ(fs::read_symlink(target, ec), file) << "the link stays";
        }
    }
    // Nothing but the export's own names was left beside it.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

// redline.log keeps to its cap: a log at the cap when the game starts, or one that reaches it while the
// game runs, becomes redline.log.1 (the one before that is dropped) and a new log begins.
TEST(FaultTable, TheLogKeepsToItsCapWithOnePreviousFile) {
    TempDir dir;
    const fs::path log = dir.path() / "redline.log";
    const fs::path previous = dir.path() / "redline.log.1";
    const uint64_t cap = engine::Log::kMaxFileBytes;
    const std::string old_log(cap + 10, 'o');
    std::ofstream(log, std::ios::binary) << old_log;

    engine::Log::set_echo(false);
    engine::Log::set_file_dir(dir.str());
    engine::log_line("the first line of this run");
    EXPECT_EQ(bytes_of(previous), old_log) << "a log over its cap at the start";
    EXPECT_EQ(bytes_of(log), "the first line of this run\n");

    // Two and a half caps of lines: two more new files, the oldest of this run's lines dropped.
    const std::string line(99, 'x');
    uint64_t largest = 0;
    for (uint64_t written = 0; written < cap * 5 / 2; written += line.size() + 1) {
        engine::Log::write(line);
        largest = std::max<uint64_t>(largest, fs::file_size(log));
    }
    engine::log_line("the last line");
    engine::Log::set_file_dir("");
    EXPECT_LE(largest, cap);
    EXPECT_LE(fs::file_size(previous), cap);
    EXPECT_GT(fs::file_size(previous), cap - 2 * line.size()) << "the previous file was full";
    EXPECT_NE(bytes_of(log).find("the last line\n"), std::string::npos);
    EXPECT_EQ(bytes_of(previous).find("the first line"), std::string::npos);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"redline.log", "redline.log.1"}));
}

// ru.txt was copied once and never refreshed: a copy cut by a full disk at the first start, or emptied,
// left the game in English without a word. The shipped table is the source of truth: such a copy is
// refreshed, said in the log, and a cut one kept aside.
TEST(FaultTable, ACutOrEmptyTranslationCopyIsRefreshedFromTheShippedTable) {
    const std::string shipped = bytes_of(REDLINE_TEST_DIR "/../data/ru.txt");
    ASSERT_GT(shipped.size(), 1000u);
    const struct {
        const char* what;
        std::string copy;
        bool kept_aside;
    } rows[] = {{"cut short", shipped.substr(0, 40), true}, {"empty", "", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        const fs::path data = dir.path() / "data";
        fs::create_directories(data);
        std::ofstream(data / "ru.txt", std::ios::binary) << row.copy;
        std::ofstream(dir.file("garage.script")) << "run 1\ntext GoRaces\n";
        const auto run = run_redline("--headless --language Russian --scene garage --data-dir " +
                                         data.string() + " --script " + dir.file("garage.script"),
                                     kTimeLimit, /*with_stderr=*/true);
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("GoRaces: ГОНКА"), std::string::npos) << "the garage reads in Russian\n"
                                                                     << run.out;
        EXPECT_NE(run.out.find("ru.txt refreshed from the shipped table"), std::string::npos) << run.out;
        EXPECT_EQ(bytes_of(data / "ru.txt"), shipped);
        EXPECT_EQ(fs::exists(data / "ru.txt.old-1"), row.kept_aside);
        if (row.kept_aside) {
            EXPECT_EQ(bytes_of(data / "ru.txt.old-1"), row.copy);
        }
    }
}
