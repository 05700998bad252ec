#include "app/store_key.h"

#include <cstdlib>

namespace app {
std::string store_key_material() {
    if (const char* env = std::getenv("REDLINE_STORE_KEY"); env && *env) return env;
    return "redline-progress-store-v1";
}
}  // namespace app
