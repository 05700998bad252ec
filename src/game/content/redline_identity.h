#pragma once
// Redline's identity as the engine knows it (engine/core/game_identity.h): its content is the folder
// holding data/cars.json, its data folder and installed content are named "redline", its log is
// redline.log and its environment variables begin REDLINE_. The program hands it in before anything
// else (app/game_app.cpp); so do the tests and the benchmarks.
#include "engine/core/game_identity.h"

namespace game {

engine::GameIdentity redline_identity();

/// engine::set_game_identity(redline_identity()).
void start_as_redline();

}  // namespace game
