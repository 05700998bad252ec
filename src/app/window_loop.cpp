// Placeholder until the window lands.
#include <iostream>

#include "app/game_app.h"

namespace app {
int run_window(const Options&, engine::Engine&) {
    std::cerr << "redline: the window is not available in this build yet; use --headless\n";
    return 2;
}
}  // namespace app
