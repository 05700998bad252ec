#include "game/shell/store/store_files.h"

#include <sys/stat.h>

namespace game {

SaveFileKind save_file_kind(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return SaveFileKind::Missing;
    // A link counts as what it points to; one pointing nowhere cannot be read or written as the save.
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) return SaveFileKind::Other;
    return S_ISREG(info.st_mode) ? SaveFileKind::Regular : SaveFileKind::Other;
}

std::string describe_save_file(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "nothing";
    std::string prefix;
    if (S_ISLNK(info.st_mode)) {
        if (::stat(path.c_str(), &info) != 0) return "a link to nothing";
        prefix = "a link to ";
    }
    const char* what = S_ISREG(info.st_mode)                              ? "a file"
                       : S_ISDIR(info.st_mode)                            ? "a folder"
                       : S_ISFIFO(info.st_mode)                           ? "a FIFO"
                       : S_ISSOCK(info.st_mode)                           ? "a socket"
                       : (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) ? "a device"
                                                                          : "something else";
    return prefix + what;
}

}  // namespace game
