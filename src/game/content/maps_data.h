#pragma once
// The map chain and the race scenes' art, as stored in data/maps.json.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/content_types.h"

namespace game {

/// One map page: its place in the chain, the race scene it loads and its two power gates (engine power
/// needed to enter level 1 and level 5 while that level is the newest).
struct MapData {
    int mapIndex = 0;
    std::string mapName;
    std::string mapBuildName;
    int ExpectHP1 = 0;
    int ExpectHP2 = 0;
};

/// A background strip that tiles horizontally. `scroll` is how much of the camera's motion it follows
/// (0 stays on the screen, 1 moves with the road); `size` in units; its bottom edge stands on the road's top.
struct ParallaxLayer {
    std::string art;
    float scroll = 0;
    Vec2f size;
};

/// The look of one race scene: the sky (drawn to fill the screen) and its strips, far to near.
struct SceneArt {
    std::string scene;
    bool traffic = false;  ///< the scene sends oncoming traffic
    std::string sky;
    std::vector<ParallaxLayer> layers;
};

/// The shared track pieces. The road tile is `road.size` units and tiles horizontally; the player's lane
/// line ("ground") lies `ground` units below its top edge, the opponent's ("ground_bot") `ground_bot` below.
/// The start and finish pictures stand with their bottom edge on the road tile's bottom edge and their
/// horizontal centre on the line.
struct TrackArt {
    std::string road;
    Vec2f road_size;
    float ground = 0;
    float ground_bot = 0;
    std::string start_line;
    Vec2f start_line_size;
    std::string finish_line;
    Vec2f finish_line_size;
};

struct MapsData {
    std::vector<MapData> maps;  ///< in chain order; maps[i].mapIndex == i
    std::vector<SceneArt> scenes;
    TrackArt track;

    const MapData* find_map(std::string_view map_name) const;
    const SceneArt* find_scene(std::string_view scene_name) const;
    /// The map after `map_name` in the chain; nullptr for the last map or an unknown name.
    const MapData* next_map(std::string_view map_name) const;
};

/// Reads data/maps.json. Never throws; errors name the file, the entry and the field and are logged.
LoadResult<MapsData> load_maps(const std::filesystem::path& path);
LoadResult<MapsData> parse_maps(std::string_view json_text, std::string_view source);

}  // namespace game
