#pragma once
// Puts the program together: data folder, log, clock, random seed, progress store, engine and scenes,
// then runs the automation script (headless) or the window loop.
#include <iosfwd>

#include "app/command_line.h"

namespace engine {
class Engine;
}

namespace app {

class ScriptRunner;

/// Runs the game as the options say; returns the process exit status.
int run_game(const Options& options, std::istream& script_in, std::ostream& out);

/// Registers the automation commands that need no UI (run, until-scene, clock, get, set, ...).
void add_core_commands(ScriptRunner& runner, engine::Engine& engine);

}  // namespace app
