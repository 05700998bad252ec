#include "app/game_app.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/demo_runner.h"
#include "app/exit_signals.h"
#include "app/script_runner.h"
#include "app/soak_runner.h"
#include "app/store_key.h"
#include "app/unsaved_notice.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/loop/window_loop.h"
#include "engine/platform/window.h"
#include "game/content/redline_identity.h"
#include "game/race/autopilot.h"
#include "game/scenes/scene_registry.h"
#include "game/services/services.h"
#include "game/shell/boot/service_startup.h"
#include "game/shell/localization/device_language.h"
#include "game/shell/store/player_settings.h"
#include "game/shell/store/progress_store.h"
#include "game/shell/store/stored_value_ranges.h"

namespace app {
namespace {

bool has_display() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    // These two SDL drivers draw without a display server, so they pass with neither variable set.
    // An empty DISPLAY or WAYLAND_DISPLAY counts as unset.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

// A folder that already exists is no error. When creation fails the path is still set and
// returned, and the run goes on.
std::string prepare_data_dir(const Options& o) {
    std::string dir = o.data_dir ? *o.data_dir : engine::Application::default_data_path();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        engine::log_line("data folder ", dir, " cannot be created (", ec.message(),
                         "); progress stays in memory");
    engine::Application::set_persistent_data_path(dir);
    return dir;
}

int run_headless(const Options& o, engine::Engine& engine, std::istream& script_in, std::ostream& out) {
    std::vector<ScriptCommand> commands;
    try {
        if (*o.script == "-") {
            commands = parse_script(script_in);
        } else {
            std::ifstream file(*o.script);
            if (!file) {
                out << "error: cannot read script " << *o.script << '\n';
                return 3;
            }
            commands = parse_script(file);
        }
    } catch (const ScriptError& e) {
        out << "error: " << e.what() << '\n';
        return 3;
    }
    ScriptRunner runner;
    runner.set_echo(o.echo);
    add_core_commands(runner, engine);
    add_ui_commands(runner, engine);
    add_render_commands(runner, engine);
    add_game_commands(runner, engine);
    add_autopilot_commands(runner, engine);
    add_pad_commands(runner, engine);
    add_page_commands(runner);
    return runner.run(commands, out);
}

// Why a start is refused before anything is set up (exit status 2), or nothing.
bool refused_start(const Options& o) {
    if (!o.headless && !has_display()) {
        std::cerr << "redline: no display found; run it headless with --headless --script FILE "
                     "(or --headless --demo N)\n";
        return true;
    }
    if (o.headless && !o.script && !o.demo && !o.soak) {
        std::cerr << "redline: --headless needs --script FILE|-, --demo N or --soak N\n";
        return true;
    }
    return false;
}

// The device the game runs on, as the command line sets it: platform, language, seed, frame rate, clock.
void set_up_device(const Options& o) {
    install_exit_signal_handlers();  // before the window library puts in its own
    engine::Application::set_headless(o.headless);
    engine::Application::set_platform(o.platform.value_or(engine::Application::native_platform()));
    game::set_device_language(o.language ? *o.language : game::detect_device_language());
    engine::Application::set_system_language(game::device_language());
    engine::Random::seed(o.seed.value_or(static_cast<unsigned>(std::time(nullptr))));
    engine::Application::set_fixed_frame_rate(o.fps.value_or(0));
    engine::Clock::use_simulated(o.headless);
    if (o.clock) engine::Clock::set(*engine::parse_timestamp(*o.clock));
}

// Opens the services and the progress in `dir`; false when the run must stop because another copy
// writes the folder.
bool open_progress(const Options& o, const std::string& dir, game::ProgressStore& store) {
    game::install_services(game::make_services(engine::Application::platform(), o.ads.value_or("ok")));
    store.open(dir, store_key_material());
    game::use_stored_ranges_from_content();
    if (store.writer_elsewhere()) {
        // One copy writes a data folder. A window plays on from memory and says so in the garage; a run
        // without a window has no one to tell and would only lose what it does, so it stops.
        std::cerr << "redline: " << writer_elsewhere_text(dir) << '\n';
        if (o.headless) {
            std::cerr << "redline: stopping (exit status 4): a run without a window cannot go on without "
                         "saving\n";
            store.close();
            engine::Log::set_file_dir("");
            return false;
        }
    }
    game::apply_player_settings(game::load_player_settings());
    return true;
}

// After every frame: the progress is committed (and saving retried at a scene load), the services tick
// and an exit signal ends the run.
void add_frame_hooks(engine::Engine& engine, game::ProgressStore& store) {
    engine.add_end_of_frame_hook([&store, &engine, scene = static_cast<engine::Scene*>(nullptr)]() mutable {
        // A scene load is a moment to try again where saving does not work yet.
        if (engine.scenes().active_scene() != scene) {
            scene = engine.scenes().active_scene();
            store.retry_saving();
        }
        store.commit();
        if (exit_signal()) engine::Application::quit();
    });
    engine.add_end_of_frame_hook([&engine] { game::update_services(engine.time().unscaled_delta_time); });
}

// The loading scene, the start scene if one is asked for, then the run: soak, demo, script or window.
int play(const Options& o, engine::Engine& engine, std::istream& script_in, std::ostream& out) {
    engine::Input::attach(engine);  // this frame's pressed/released flags end with the frame
    engine::Input::listen_to_window();
    game::register_scenes(engine.scenes());
    // The loading scene's first frame creates the persistent objects; a start scene follows once the
    // services have started too, cutting the loading bar short.
    engine.scenes().load_scene(0);
    engine.frame(engine::Application::headless_frame_seconds());
    std::optional<std::string> start_scene = o.scene;
    if (start_scene && *start_scene == game::kLoadingSceneName) start_scene.reset();
    if (start_scene && !engine.scenes().has_scene(*start_scene)) {
        std::cerr << "redline: no scene named " << *start_scene << '\n';
        return 2;
    }
    if (start_scene) {
        game::start_services();
        engine.scenes().load_scene(*start_scene);
    }
    if (o.autopilot || o.demo || o.soak) game::autopilot::find(true);
    if (o.headless && o.soak) return run_soak(engine, *o.soak, out);
    if (o.headless && o.demo) return run_demo(engine, *o.demo, out);
    return o.headless ? run_headless(o, engine, script_in, out) : run_window(o, engine);
}

// Closes the progress and says how the run ended: a save that failed or a signal changes the status.
int finish(const Options& o, const std::string& dir, game::ProgressStore& store, int status) {
    const bool saved = store.close();
    if (!saved) {
        report_unsaved_progress(dir);
        // A headless run is read by a script or a test, which must not take the run for a saved one.
        if (o.headless && status == 0) status = kUnsavedExitStatus;
    }
    if (const int signal_number = exit_signal()) {
        engine::log_line("redline: stopped by ", exit_signal_name(signal_number),
                         saved ? "; progress saved" : "; progress not saved");
        status = 128 + signal_number;
    }
    engine::Log::set_file_dir("");
    return status;
}

}  // namespace

int run_game(const Options& o, std::istream& script_in, std::ostream& out) {
    game::start_as_redline();  // before anything looks for the content, the data folder or the log
    if (o.export_save || o.import_save) {
        engine::Application::set_headless(true);
        const std::string dir = prepare_data_dir(o);
        engine::Log::set_file_dir(dir);
        const int status = run_save_transfer(o, dir, out);
        engine::Log::set_file_dir("");
        return status;
    }
    if (refused_start(o)) return 2;
    set_up_device(o);
    const std::string dir = prepare_data_dir(o);
    engine::Log::set_file_dir(dir);
    auto& store = game::ProgressStore::instance();
    if (!open_progress(o, dir, store)) return kExitWriterElsewhere;

    // On the heap: in the browser the page's frame callback keeps using it after this returns.
    auto owned_engine = std::make_unique<engine::Engine>();
    add_frame_hooks(*owned_engine, store);
    const int status = play(o, *owned_engine, script_in, out);
    if (status == engine::kWindowLoopInBrowser) {
        // Lives as long as the page.
        owned_engine.release();  // NOLINT(bugprone-unused-return-value)
        return 0;
    }
    owned_engine.reset();  // the engine goes before the progress closes, as it always has
    return finish(o, dir, store, status);
}

}  // namespace app
