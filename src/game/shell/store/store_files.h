#pragma once
// What lies at a path of the save's files, looked at without opening it: a folder, a FIFO or a device in
// the save file's place is damage to move aside, never something to read (a FIFO would block the start).
#include <optional>
#include <string>

namespace game {

enum class SaveFileKind {
    Missing,  // nothing at the path (or no folder to hold it)
    Regular,  // a regular file, or a link to one
    Other,    // a folder, a FIFO, a device, a socket, or a link to one of them or to nothing
};

SaveFileKind save_file_kind(const std::string& path);
/// What a path of kind Other is, for the log: "a folder", "a FIFO", "a link to nothing"...
std::string describe_save_file(const std::string& path);

}  // namespace game

namespace game {

/// Why the write-ahead log beside the database at `db_path` must not be replayed into it, or nothing
/// when it may (or there is none). SQLite itself replays a log up to its first frame that fails its
/// checks and says nothing, so a log cut, flipped, zeroed or taken from another database would give a
/// state that never existed (the database already holding later pages than the log's). Checked: the
/// header (magic, version, page size, checksum), every frame's salts and checksum chain, a frame cut
/// short, a broken frame with committed frames after it, the page size against the database's, and,
/// when the shared-memory index of the run that wrote the log is still there, that the log holds
/// every frame that run committed and carries the same salts.
std::optional<std::string> write_ahead_log_fault(const std::string& db_path);

}  // namespace game
