#include "engine/core/game_identity.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

std::optional<GameIdentity>& handed_in() {
    static std::optional<GameIdentity> identity;
    return identity;
}

void require_name(const std::string& value, const char* field, bool plain_file_name) {
    if (value.empty()) throw std::invalid_argument(std::string("game identity: ") + field + " is empty");
    if (plain_file_name && (value.find('/') != std::string::npos || value == "." || value == ".."))
        throw std::invalid_argument(std::string("game identity: ") + field + " \"" + value +
                                    "\" is not a plain file name");
}

}  // namespace

void set_game_identity(GameIdentity identity) {
    require_name(identity.content_marker, "content_marker", false);
    require_name(identity.data_folder, "data_folder", true);
    require_name(identity.title, "title", false);
    require_name(identity.log_name, "log_name", true);
    require_name(identity.env_prefix, "env_prefix", true);
    handed_in() = std::move(identity);
}

const GameIdentity& game_identity() {
    if (!handed_in())
        throw std::logic_error("no game identity: the game calls engine::set_game_identity at start");
    return *handed_in();
}

bool has_game_identity() {
    return handed_in().has_value();
}

std::string game_environment(const std::string& name) {
    const std::string variable = game_identity().env_prefix + "_" + name;
    const char* value = std::getenv(variable.c_str());
    return value ? value : "";
}

}  // namespace engine
