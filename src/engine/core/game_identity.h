#pragma once
// Which game the engine runs: the game hands in its identity once at start, before anything looks for
// its content, its data folder, its log or opens a window. The engine names no game itself: asked for
// the identity before one was handed in, it throws, so a game that forgets cannot end up in another
// game's folders.
//
//     engine::set_game_identity({.content_marker = "levels/first.level", .data_folder = "tiny",
//                                .title = "Tiny", .log_name = "tiny", .env_prefix = "TINY",
//                                .source_root = ""});
#include <string>

namespace engine {

struct GameIdentity {
    /// A file, relative to a content folder, whose presence marks the folder as this game's content
    /// ("data/cars.json"); the search for the content stops at the first folder holding it.
    std::string content_marker;
    /// The name of the game's folders: its data folder ($XDG_DATA_HOME/NAME, ~/.local/share/NAME) and
    /// its installed content (PREFIX/share/NAME).
    std::string data_folder;
    /// The window's title.
    std::string title;
    /// The log's file name without ".log", kept in the data folder.
    std::string log_name;
    /// The environment variables the engine reads are PREFIX_DATA_ROOT (the content folder) and
    /// PREFIX_FONT (the default font).
    std::string env_prefix;
    /// The source tree the build came from, looked in for content after the install prefix; may be empty.
    std::string source_root;
};

/// Hands in the game's identity; may be called again (a test playing another game). Throws
/// std::invalid_argument when a name is empty, or a folder or file name holds a '/' or is "." or "..".
void set_game_identity(GameIdentity identity);
/// The identity handed in; throws std::logic_error when none was.
const GameIdentity& game_identity();
/// Whether an identity was handed in.
bool has_game_identity();
/// The value of the environment variable PREFIX_NAME of the game's prefix, or "" when unset.
std::string game_environment(const std::string& name);

}  // namespace engine
