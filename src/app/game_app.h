#pragma once
// Puts the program together: data folder, log, clock, random seed, progress store, engine and scenes,
// then runs the automation script (headless) or the window loop.
#include <iosfwd>
#include <string>

#include "app/command_line.h"

namespace engine {
class Engine;
}

namespace app {

class ScriptRunner;

/// --export-save / --import-save on the data folder; returns the exit status (1 when refused).
int run_save_transfer(const Options& options, const std::string& data_dir, std::ostream& out);

/// The exit status of a headless run (script, demo or soak) that ended well but whose progress could
/// not be saved (the data folder unwritable or full to the end).
inline constexpr int kUnsavedExitStatus = 5;

/// Runs the game as the options say; returns the process exit status.
int run_game(const Options& options, std::istream& script_in, std::ostream& out);

/// Registers the automation commands that need no UI (run, until-scene, clock, get, set, ...).
void add_core_commands(ScriptRunner& runner, engine::Engine& engine);
/// Pointer, keys and widget queries through the real UI path (tap, hold, release, touch, drag, slide,
/// type, key, text, shown).
void add_ui_commands(ScriptRunner& runner, engine::Engine& engine);
/// The game's own commands: car Player|bot, autopilot on|off, notifications, ...
void add_game_commands(ScriptRunner& runner, engine::Engine& engine);
/// autopilot on|off.
void add_autopilot_commands(ScriptRunner& runner, engine::Engine& engine);
/// notifications: the pending reminders (registered by add_game_commands).
void add_notification_commands(ScriptRunner& runner);
/// pad BUTTON | hold BUTTON | release BUTTON | unplug | plug, through a virtual game controller; focus.
void add_pad_commands(ScriptRunner& runner, engine::Engine& engine);
/// page back: the browser page's requests (app/page_requests.h).
void add_page_commands(ScriptRunner& runner);
/// screenshot FILE.
void add_render_commands(ScriptRunner& runner, engine::Engine& engine);
/// The window loop (engine/platform/loop/window_loop.h) with the game's window: runs until the window
/// closes or the game quits; returns the exit status (or engine::kWindowLoopInBrowser).
int run_window(const Options& options, engine::Engine& engine);

}  // namespace app
