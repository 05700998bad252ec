// Reading and writing a data-folder file: only a regular file within its cap is read, a link only where
// the caller follows it, and a write leaves the old file or the new one, never a temporary beside it.
#include "engine/core/data_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::FileRead;
using testing_support::TempDir;

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataFile, ReadsOnlyARegularFileWithinItsCap) {
    TempDir dir;
    const fs::path name = dir.path() / "f";
    const fs::path other = dir.path() / "other";
    std::ofstream(other) << "outside";
    struct Row {
        const char* what;
        std::function<void()> make;
        engine::Links links;
        FileRead::Status status;
        const char* problem;  // a part of the reason, or the bytes read
    };
    const std::vector<Row> rows = {
        {"a file at the cap", [&] { std::ofstream(name) << "12345678"; }, engine::Links::Refuse,
         FileRead::Status::Read, "12345678"},
        {"a file one byte over", [&] { std::ofstream(name) << "123456789"; }, engine::Links::Refuse,
         FileRead::Status::TooLarge, "it is 9 bytes; at most 8 are read"},
        {"nothing", [] {}, engine::Links::Refuse, FileRead::Status::Missing, ""},
        {"a folder", [&] { fs::create_directory(name); }, engine::Links::Refuse, FileRead::Status::NotRegular,
         "it is a directory"},
        {"a link, not followed", [&] { fs::create_symlink(other, name); }, engine::Links::Refuse,
         FileRead::Status::NotRegular, "it is a symbolic link"},
        {"a link to a file, followed", [&] { fs::create_symlink(other, name); }, engine::Links::Follow,
         FileRead::Status::Read, "outside"},
        {"a link to a folder, followed", [&] { fs::create_symlink(dir.path(), name); }, engine::Links::Follow,
         FileRead::Status::NotRegular, "it is a symbolic link to a directory"},
        {"a link to nothing, followed", [&] { fs::create_symlink(dir.path() / "nowhere", name); },
         engine::Links::Follow, FileRead::Status::NotRegular, "it is a symbolic link that leads nowhere"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(name);
        row.make();
        const FileRead read = engine::read_regular_file(name.string(), 8, row.links);
        EXPECT_EQ(read.status, row.status) << read.problem;
        EXPECT_EQ(read.ok() ? read.bytes : read.problem, row.problem);
    }
    EXPECT_EQ(engine::read_regular_file((other / "below").string(), 8).status, FileRead::Status::Missing)
        << "a file where a folder should be holds nothing below it";
}

TEST(DataFile, SetAsideKeepsWhatWasThereUnderTheFirstFreeName) {
    TempDir dir;
    const fs::path name = dir.path() / "ru.txt";
    std::ofstream(name) << "first";
    EXPECT_EQ(engine::set_aside(name.string()), name.string() + ".broken-1");
    std::ofstream(name) << "second";
    EXPECT_EQ(engine::set_aside(name.string(), "old"), name.string() + ".old-1");
    std::ofstream(name) << "third";
    EXPECT_EQ(engine::set_aside(name.string()), name.string() + ".broken-2");
    EXPECT_EQ(bytes_of(name.string() + ".broken-1"), "first");
    EXPECT_EQ(bytes_of(name.string() + ".old-1"), "second");
    EXPECT_EQ(bytes_of(name.string() + ".broken-2"), "third");
    EXPECT_EQ(engine::set_aside(name.string()), "") << "nothing left at the name";
}

TEST(DataFile, AWriteLeavesTheOldFileOrTheNewOneAndNothingElse) {
    TempDir dir;
    const fs::path name = dir.path() / "f";

    std::ofstream(name) << "old";
    engine::FileWrite w = engine::write_regular_file(name.string(), "new", engine::InTheWay::Refuse);
    EXPECT_TRUE(w.ok) << w.error;
    EXPECT_EQ(bytes_of(name), "new");

    fs::remove(name);
    fs::create_directories(name / "inside");
    w = engine::write_regular_file(name.string(), "new", engine::InTheWay::Refuse);
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.error, "it is a directory");
    EXPECT_TRUE(fs::is_directory(name / "inside")) << "refused, and left as it was";

    w = engine::write_regular_file(name.string(), "new", engine::InTheWay::SetAside);
    EXPECT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.set_aside, name.string() + ".broken-1");
    EXPECT_EQ(w.replaced_kind, engine::FileKind::Directory);
    EXPECT_EQ(bytes_of(name), "new");
    EXPECT_TRUE(fs::is_directory(name.string() + ".broken-1/inside"));

    w = engine::write_regular_file((dir.path() / "no folder" / "f").string(), "new",
                                   engine::InTheWay::SetAside);
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"f", "f.broken-1"}))
        << "no temporary file left";
}

}  // namespace
