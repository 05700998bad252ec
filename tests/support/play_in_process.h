#pragma once
// One start of the real game in-process, headless in the garage, driven by an automation script: the
// same start the program makes, without a child process (so it also runs in the web build's tests).
#include <optional>
#include <sstream>
#include <string>

#include "app/game_app.h"
#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace testing_support {

struct Played {
    int status = -1;
    std::string out;
};

/// Where a start begins and how the device is set: the garage, in English, seed 1.
struct StartAt {
    std::string scene = "garage";
    std::string language = "English";
    unsigned seed = 1;
};

/// Plays `script` from `at.scene` with the data folder `dir`/data, on 1 June 2026. `platform` picks the
/// platform branches (unset: the build's own).
inline Played play_in_process(const TempDir& dir, const std::string& script,
                              std::optional<engine::PlatformCode> platform = std::nullopt,
                              const StartAt& at = {}) {
    engine::Log::set_echo(false);
    app::Options o;
    o.headless = true;
    o.script = "-";
    o.data_dir = dir.file("data");
    o.scene = at.scene;
    o.language = at.language;
    o.platform = platform;
    o.seed = at.seed;
    o.clock = "01/06/2026 12:00:00";
    std::istringstream in(script);
    std::ostringstream out;
    Played p;
    p.status = app::run_game(o, in, out);
    p.out = out.str();
    return p;
}

}  // namespace testing_support
