#pragma once
// `redline --headless --demo N`: plays N races from the garage with the autopilot and prints one line
// per race.
#include <iosfwd>

namespace engine {
class Engine;
}

namespace app {

/// Returns 0 when every race finished, 3 when the game got stuck (a scene never came or a race never
/// ended).
int run_demo(engine::Engine& engine, int races, std::ostream& out);

}  // namespace app
