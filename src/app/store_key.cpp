/*
 * Passes the build settings' store key through unchanged to its callers.
 */
#include "app/store_key.h"

#include "game/shell/boot/build_settings.h"

namespace app {
std::string store_key_material() {
    return game::build_settings().store_key();
}
}  // namespace app
