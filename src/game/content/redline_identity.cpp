#include "game/content/redline_identity.h"

namespace game {

engine::GameIdentity redline_identity() {
    return {.content_marker = "data/cars.json",
            .data_folder = "redline",
            .title = "Redline",
            .log_name = "redline",
            .env_prefix = "REDLINE",
            .source_root = REDLINE_SOURCE_ROOT};
}

void start_as_redline() {
    engine::set_game_identity(redline_identity());
}

}  // namespace game
