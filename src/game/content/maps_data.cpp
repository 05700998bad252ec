/*
 * Turns the maps JSON into a MapsData holding the map chain, the scenes and the track art, or into
 * a logged error. The file's text goes to the parser, which builds the parts through the throwing
 * readers; an Error or JSON exception drops the partial result. Maps are checked against the
 * scenes once both are read, so each map in a successful result has its scene. Lookups scan by
 * name, and stepping to the next map relies on each index being a position in the list.
 */
#include "game/content/maps_data.h"

#include <set>

#include "engine/core/log.h"
#include "game/content/json_read.h"

namespace game {
namespace {

using json_read::Error;
using json_read::json;
namespace jr = json_read;

MapData read_map(const json& m, size_t i, const std::string& where) {
    jr::require_object(m, where);
    MapData d;
    d.mapName = jr::text(m, "mapName", where);
    // The name can only join the messages once it has been read; until then a map is known by its
    // number.
    const std::string at = where + " (" + d.mapName + ")";
    d.mapIndex = jr::integer(m, "mapIndex", at);
    // next_map() uses mapIndex + 1 as a position in maps, so a gap or swap would lead it to the
    // wrong map. The first map must have 0.
    if (d.mapIndex != static_cast<int>(i))
        throw Error(at + ": \"mapIndex\" must equal its place in the chain, " + std::to_string(i));
    d.mapBuildName = jr::text(m, "mapBuildName", at);
    d.ExpectHP1 = jr::integer_at_least(m, "ExpectHP1", 0, at);
    d.ExpectHP2 = jr::integer_at_least(m, "ExpectHP2", 0, at);
    return d;
}

SceneArt read_scene(const json& s, const std::string& where) {
    jr::require_object(s, where);
    SceneArt out;
    out.scene = jr::text(s, "scene", where);
    const std::string at = where + " (" + out.scene + ")";
    out.traffic = jr::boolean(s, "traffic", at);
    out.sky = jr::text(s, "sky", at);
    const json& layers = jr::array(s, "layers", at);
    for (size_t i = 0; i < layers.size(); ++i) {
        const std::string l = at + ".layers[" + std::to_string(i) + "]";
        jr::require_object(layers[i], l);
        // The values fill ParallaxLayer by position, so their order must follow its members.
        ParallaxLayer p{jr::text(layers[i], "art", l), jr::number_in(layers[i], "scroll", 0, 1, l),
                        jr::vec2(layers[i], "size", l)};
        if (p.size.x <= 0 || p.size.y <= 0) throw Error(l + ": \"size\" must be positive");
        out.layers.push_back(std::move(p));
    }
    return out;
}

TrackArt read_track(const json& doc, const std::string& where) {
    const json& t = jr::object(doc, "track", where);
    const std::string at = where + ".track";
    TrackArt out;
    const json& road = jr::object(t, "road", at);
    out.road = jr::text(road, "art", at + ".road");
    out.road_size = jr::vec2(road, "size", at + ".road");
    // road_size must be read first, as its height is the upper limit: with a height of 6, a ground
    // of 6 passes and 6.5 is refused. A negative height leaves no value that passes.
    out.ground = jr::number_in(road, "ground", 0, out.road_size.y, at + ".road");
    out.ground_bot = jr::number_in(road, "ground_bot", 0, out.road_size.y, at + ".road");
    const json& start = jr::object(t, "start_line", at);
    out.start_line = jr::text(start, "art", at + ".start_line");
    out.start_line_size = jr::vec2(start, "size", at + ".start_line");
    const json& finish = jr::object(t, "finish_line", at);
    out.finish_line = jr::text(finish, "art", at + ".finish_line");
    out.finish_line_size = jr::vec2(finish, "size", at + ".finish_line");
    return out;
}

MapsData read_doc(const json& doc, const std::string& source) {
    jr::require_object(doc, source);
    MapsData out;
    const json& maps = jr::array(doc, "maps", source);
    std::set<std::string> names;
    for (size_t i = 0; i < maps.size(); ++i) {
        out.maps.push_back(read_map(maps[i], i, source + ": map " + std::to_string(i)));
        // insert() gives false for a name already in the set. find_map() returns the first match,
        // so a second map of that name could not be found by it.
        if (!names.insert(out.maps.back().mapName).second)
            throw Error(source + ": map " + std::to_string(i) + ": the name \"" + out.maps.back().mapName +
                        "\" is used twice");
    }
    const json& scenes = jr::array(doc, "scenes", source);
    for (size_t i = 0; i < scenes.size(); ++i)
        out.scenes.push_back(read_scene(scenes[i], source + ": scene " + std::to_string(i)));
    // Several maps may share a scene, and a scene that no map loads is accepted.
    for (const MapData& m : out.maps) {
        if (!out.find_scene(m.mapBuildName))
            throw Error(source + ": map \"" + m.mapName + "\" loads the scene \"" + m.mapBuildName +
                        "\", which has no entry in \"scenes\"");
    }
    out.track = read_track(doc, source);
    return out;
}

LoadResult<MapsData> fail(std::string message) {
    engine::Log::write("content: " + message);
    return LoadResult<MapsData>::failure(std::move(message));
}

}  // namespace

// The pointer leads into maps, so it holds only while this object lives and the vector is not
// changed.
const MapData* MapsData::find_map(std::string_view map_name) const {
    for (const MapData& m : maps)
        if (m.mapName == map_name) return &m;
    return nullptr;
}

const SceneArt* MapsData::find_scene(std::string_view scene_name) const {
    for (const SceneArt& s : scenes)
        if (s.scene == scene_name) return &s;
    return nullptr;
}

const MapData* MapsData::next_map(std::string_view map_name) const {
    const MapData* m = find_map(map_name);
    // Null stands for both an unknown name and the last map: with 3 maps, index 2 gives 3 >= 3.
    if (!m || m->mapIndex + 1 >= static_cast<int>(maps.size())) return nullptr;
    return &maps[m->mapIndex + 1];
}

LoadResult<MapsData> parse_maps(std::string_view json_text, std::string_view source) {
    const std::string src(source);
    std::string error;
    const auto doc = json_read::parse(json_text, error);
    if (!doc) return fail(src + ": " + error);
    try {
        return LoadResult<MapsData>::success(read_doc(*doc, src));
    } catch (const Error& e) {
        // Reader messages already start with the source; the library's exceptions below do not, so
        // it is added there.
        return fail(e.what());
    } catch (const nlohmann::json::exception& e) {
        return fail(src + ": " + e.what());
    }
}

LoadResult<MapsData> load_maps(const std::filesystem::path& path) {
    std::string error;
    const auto text = json_read::read_file(path, error);
    if (!text) return fail(error);
    // The path becomes the source, which is how messages come to name the file.
    return parse_maps(*text, path.string());
}

}  // namespace game
