// The shipped map chain, the race scenes' art and the maps loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "game/content/data_paths.h"
#include "game/content/json_read.h"
#include "game/content/maps_data.h"

namespace game {
namespace {

using nlohmann::json;

// Tests the shipped maps.json and the loader that reads it. The ShippedMaps tests get their data
// from this helper, which records a failure and hands back an empty MapsData when loading fails,
// so a caller never dereferences a failed result. The MapsLoader test instead parses the shipped
// file into a JSON document, damages one field at a time and passes the text to parse_maps.
MapsData shipped_maps() {
    engine::Log::set_echo(false);
    auto loaded = load_maps(data_path("maps.json"));
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    return loaded.ok() ? *loaded : MapsData{};
}

TEST(ShippedMaps, FifteenMapsInChainOrderWithTheirPowerGates) {
    const std::vector<std::string> chain = {"Night City", "Miami",      "Vice City", "Himan",      "Shack",
                                            "Film",       "Point City", "El Swanko", "Print City", "Cherry",
                                            "Sunshine",   "Malibu",     "Pole",      "Ocean City", "Quary"};
    const MapsData data = shipped_maps();
    // Stops the test on a wrong count, because the loop below indexes data.maps by the length of
    // chain.
    ASSERT_EQ(data.maps.size(), chain.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        const MapData& m = data.maps[i];
        SCOPED_TRACE(chain[i]);
        EXPECT_EQ(m.mapName, chain[i]);
        EXPECT_EQ(m.mapIndex, static_cast<int>(i));
        // Both gates rise by 20 a map: Shack, at index 4, expects 220 and 230, and Quary, at index
        // 14, expects 420 and 430.
        EXPECT_EQ(m.ExpectHP1, 140 + 20 * static_cast<int>(i));
        EXPECT_EQ(m.ExpectHP2, 150 + 20 * static_cast<int>(i));
    }
    EXPECT_EQ(data.next_map("Night City")->mapName, "Miami");
    EXPECT_EQ(data.next_map("Quary"), nullptr) << "the last map has no successor";
    // A name that is not in the chain gives null, just as the last map does.
    EXPECT_EQ(data.next_map("Atlantis"), nullptr);
}

TEST(ShippedMaps, MapsCycleThroughTheThreeRaceScenes) {
    // The race results move to a new map's scene by the order 1_NightCity -> 2_Miami -> 3_ViceCity ->
    // 1_NightCity, so the maps take the scenes in that cycle.
    const char* cycle[] = {"1_NightCity", "2_Miami", "3_ViceCity"};
    const MapsData data = shipped_maps();
    // Shack has index 4, and 4 % 3 = 1, so it must use 2_Miami.
    for (const MapData& m : data.maps) EXPECT_EQ(m.mapBuildName, cycle[m.mapIndex % 3]) << m.mapName;
}

TEST(ShippedMaps, EverySceneHasASkyAndLayersWhoseArtExists) {
    const MapsData data = shipped_maps();
    ASSERT_EQ(data.scenes.size(), 3u);
    // Collects every art id first, the track's three and then each scene's sky and layers, so that
    // one loop at the end can check them all on disk.
    std::vector<std::string> ids = {data.track.road, data.track.start_line, data.track.finish_line};
    for (const SceneArt& s : data.scenes) {
        EXPECT_GE(s.layers.size(), 3u) << s.scene;
        ids.push_back(s.sky);
        // Starts below zero so that a first layer with scroll 0 still passes the strict
        // comparison. Two layers with equal scroll fail it.
        float last_scroll = -1;
        for (const ParallaxLayer& l : s.layers) {
            ids.push_back(l.art);
            EXPECT_GT(l.scroll, last_scroll) << s.scene << ": layers go from far to near";
            last_scroll = l.scroll;
        }
    }
    for (const std::string& id : ids) EXPECT_TRUE(std::filesystem::is_regular_file(asset_path(id))) << id;
    EXPECT_LT(data.track.ground_bot, data.track.ground) << "the opponent's lane lies above the player's";
}

// One way to spoil the shipped document: damage edits the JSON in place, and message is a part of
// the error that must result, not the whole text.
struct BrokenMaps {
    const char* name;
    std::function<void(json&)> damage;
    const char* message;
};

TEST(MapsLoader, DamagedFilesGiveAnErrorNamingTheField) {
    engine::Log::set_echo(false);
    std::string error;
    const json shipped = json::parse(*json_read::read_file(data_path("maps.json"), error));
    // Each case breaks a single rule, so the expected message can only come from that rule. The
    // first one also pins how a map is named in errors: by its index from zero, then its mapName.
    const std::vector<BrokenMaps> cases = {
        {"a gate missing", [](json& d) { d["maps"][4].erase("ExpectHP2"); },
         "map 4 (Shack): \"ExpectHP2\" is missing"},
        {"a gate as text", [](json& d) { d["maps"][0]["ExpectHP1"] = "140"; }, "must be a whole number"},
        {"indices out of order", [](json& d) { d["maps"][1]["mapIndex"] = 5; }, "must equal its place"},
        {"a scene without art", [](json& d) { d["maps"][0]["mapBuildName"] = "4_Nowhere"; }, "\"4_Nowhere\""},
        {"a name used twice", [](json& d) { d["maps"][2]["mapName"] = "Miami"; }, "used twice"},
        {"no track", [](json& d) { d.erase("track"); }, "\"track\" is missing"},
        {"a layer scrolling past the road", [](json& d) { d["scenes"][0]["layers"][0]["scroll"] = 3; },
         "\"scroll\""},
        {"maps empty", [](json& d) { d["maps"] = json::array(); }, "\"maps\" must not be empty"},
    };
    for (const BrokenMaps& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one case's damage out of the next.
        json doc = shipped;
        c.damage(doc);
        const auto result = parse_maps(doc.dump(), "maps.json");
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        // The loader must log the same error it returns, prefixed with "content: ".
        EXPECT_TRUE(engine::Log::contains("content: " + result.error));
    }
    // The first two texts are not complete JSON. The last two parse, but have the wrong shape:
    // maps is a number, or the whole document is null.
    for (const char* text : {"", "[", "{\"maps\": 3}", "null"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse_maps(text, "maps.json").ok());
    }
}

}  // namespace
}  // namespace game
