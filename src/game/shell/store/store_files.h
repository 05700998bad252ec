#pragma once
// What lies at a path of the save's files, looked at without opening it: a folder, a FIFO or a device in
// the save file's place is damage to move aside, never something to read (a FIFO would block the start).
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
