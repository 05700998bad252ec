#pragma once
// Files of the data folder are outside input: anything may sit at a name the game reads or writes (a
// folder, a FIFO that would block the start, a device, a link, a sparse file of gigabytes). These calls
// open a name only when it is a regular file, never block on it, and read no more than a cap the
// caller gives for its kind. Writes go to a fresh temporary file beside the name, renamed over it, so
// what was at the name is never opened.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class FileKind { Missing, Regular, Directory, Fifo, Link, Device, Socket, Other };

/// What is at `path` itself (a symbolic link is a link, not what it points at).
FileKind kind_at(const std::string& path);
/// "a directory", "a FIFO", "a symbolic link", "a device", "a socket", "a regular file", "nothing".
const char* describe(FileKind kind);

/// Whether a symbolic link at the name itself is followed (to a regular file only) or refused.
enum class Links { Refuse, Follow };

struct FileRead {
    enum class Status { Read, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Status::Missing;
    FileKind kind = FileKind::Missing;  ///< what was found at the name
    std::string bytes;                  ///< the whole file when read
    std::string problem;  ///< for the log: "it is a FIFO", "it is 3221225472 bytes (at most 4096)"
    bool ok() const { return status == Status::Read; }
};

/// Reads the whole of `path` when it is a regular file of at most `max_bytes`; a file that grows past
/// the cap while it is read is refused too. Never blocks: a FIFO or a device is not opened at all.
FileRead read_regular_file(const std::string& path, uint64_t max_bytes, Links links = Links::Refuse);

/// Renames whatever is at `path` to the first free `path.broken-N` (N from 1; `what` names another
/// ending, "old" for `path.old-N`) and returns that name, or "" when nothing could be moved. What is
/// moved is kept as it was.
std::string set_aside(const std::string& path, const char* what = "broken");

/// What to do with something at the name that is not a regular file.
enum class InTheWay {
    SetAside,  ///< moved to `path.broken-N`, then the new file is written (the game's own files)
    Refuse,    ///< nothing is written, the error names what is there (a file the player named)
};

struct FileWrite {
    bool ok = false;
    std::string path;                            ///< the file written (a followed link's target)
    std::string error;                           ///< why not, for the player or the log
    std::string set_aside;                       ///< where something in the way was moved, or ""
    FileKind replaced_kind = FileKind::Missing;  ///< what was in the way when something was moved
};

/// Writes `bytes` as the regular file `path`: into a new temporary file beside it, then renamed over
/// it, so a failed write leaves the old file or none. With `Links::Follow` a link to a regular file
/// is written through (the file it leads to is replaced, the link stays); any other link is in the way.
FileWrite write_regular_file(const std::string& path, std::string_view bytes, InTheWay in_the_way,
                             Links links = Links::Refuse);

/// A file descriptor open for appending to `path` when it is a regular file or absent (then made);
/// -1 with the reason in `problem` otherwise. Never blocks and never follows a link at the name.
int open_regular_for_append(const std::string& path, std::string* problem);

}  // namespace engine
