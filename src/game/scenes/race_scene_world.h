#pragma once
// The world of a race scene: the sky and the parallax strips behind the strip, the road with its two
// lane lines, the start and the finish. Laid out in world units with the player's lane line ("ground")
// at y = 0 and the start line at x = 0; the race runs toward +x.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/content/maps_data.h"

namespace game {

/// Physics layers of the race: each lane's cars stand on their own road line and never touch the
/// other lane's cars. Computer cars (opponent and traffic) share layer 9, so oncoming traffic meets the
/// opponent head-on.
inline constexpr int kPlayerLaneLayer = 0;
inline constexpr int kGroundLayer = 8;
inline constexpr int kBotLaneLayer = 9;
inline constexpr int kGroundBotLayer = 10;

/// Where the race's pieces stand, from the shared track art.
struct RaceStrip {
    float ground_y = 0;      ///< the player's lane line
    float ground_bot_y = 0;  ///< the opponent's lane line
    float road_top = 0;
    float road_bottom = 0;
    float start_x = 0;
    float finish_x = 0;
};

/// The strip for the shared track art: the finish line `finish_distance` units past the start.
RaceStrip race_strip(const TrackArt& track, float finish_distance);

/// Sets the layer names and the collision matrix of the scene's physics world, and turns its
/// time-of-impact pass off (nothing in a race needs it).
void set_race_layers(engine::Scene& scene);

/// The sky (fixed to the camera) and the scene's strips far to near, each on the road's top edge.
void build_backdrop(engine::Scene& scene, const SceneArt& art, const RaceStrip& strip, engine::Color verge);

/// The road tiles, the "ground" and "ground_bot" lines, the start line; returns the finish-line marker.
engine::GameObject* build_track(engine::Scene& scene, const TrackArt& track, const RaceStrip& strip);

}  // namespace game
