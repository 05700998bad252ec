#include "engine/platform/paths.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/game_identity.h"
#include "engine/core/log.h"

namespace engine {
namespace {

bool holds_content(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / game_identity().content_marker, ec);
}

// An installed game: PREFIX/bin/GAME with its content in PREFIX/share/NAME. Looked up once per identity.
std::string installed_content() {
    static std::mutex guard;
    static std::string looked_up_for;  // the identity's folder and marker the answer is for
    static std::string dir;
    const GameIdentity& game = game_identity();
    const std::string key = game.data_folder + '\n' + game.content_marker;
    const std::lock_guard<std::mutex> lock(guard);
    if (key == looked_up_for) return dir;
    looked_up_for = key;
    dir.clear();
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return dir;
    const std::filesystem::path share = exe.parent_path().parent_path() / "share" / game.data_folder;
    if (holds_content(share)) dir = share.string();
    return dir;
}

void log_once(const std::string& root) {
    static bool logged = false;
    if (logged) return;
    logged = true;
    log_line("content: ", root);
}

}  // namespace

std::string content_root() {
    // The environment first, then the install prefix the program runs from, then the source tree the
    // build came from, then the nearest folder at or above the working directory that holds the content,
    // else the working directory.
    if (std::string env = game_environment("DATA_ROOT"); !env.empty()) return env;
    if (std::string installed = installed_content(); !installed.empty()) {
        log_once(installed);
        return installed;
    }
    if (const std::string& source = game_identity().source_root; !source.empty() && holds_content(source))
        return source;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::current_path(ec);
    if (ec) return ".";
    for (auto d = dir; !d.empty(); d = d.parent_path()) {
        if (holds_content(d)) return d.string();
        if (d == d.parent_path()) break;
    }
    return dir.string();
}

std::string asset_path(const std::string& relative) {
    return content_root() + "/assets/" + relative;
}
std::string data_path(const std::string& relative) {
    return content_root() + "/data/" + relative;
}

}  // namespace engine
