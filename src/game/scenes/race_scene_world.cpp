#include "game/scenes/race_scene_world.h"

#include <string>

#include "engine/physics/physics.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/car/car_template.h"
#include "game/race/camera_backdrop.h"
#include "game/race/drag_strip.h"
#include "game/race/parallax_strip.h"

namespace game {
namespace {

// Drawing depths, far to near (larger is further away). The cars stand at 0 (player) and 2 (opponent),
// their detached shadows at 1 and 3; the start and finish pictures lie on the road, under both lanes.
constexpr float kSkyDepth = 100;
constexpr float kFirstLayerDepth = 60;
constexpr float kLayerDepthStep = 20;
constexpr float kRoadDepth = 6;
constexpr float kLineDepth = 4;

// The lane lines' colliders reach far behind the start, so traffic that has passed the player still
// has road under it, and well past the finish for the braking run.
constexpr float kGroundBehindStart = 3000;
constexpr float kGroundPastFinish = 1000;
constexpr float kGroundThickness = 2;

// The ground below the road's near kerb, under the gauges; wide and deep enough for any zoom.
constexpr float kVergeWidth = 12000;
constexpr float kVergeDepthBelowRoad = 40;

engine::GameObject* sprite_object(engine::Scene& scene, const std::string& name, const std::string& art,
                                  engine::Vec2 size, engine::Vec3 at) {
    engine::GameObject* obj = scene.create_object(name);
    obj->transform().set_local_position(at);
    obj->add_component<engine::SpriteRenderer>(sprite_path(art), size);
    return obj;
}

ParallaxStrip* strip_object(engine::Scene& scene, const std::string& name, const std::string& art,
                            engine::Vec2 tile, float scroll, engine::Vec3 bottom_left) {
    engine::GameObject* obj = scene.create_object(name);
    obj->transform().set_local_position(bottom_left);
    auto* s = obj->add_component<ParallaxStrip>();
    s->art = sprite_path(art);
    s->tile_size = tile;
    s->tile_center_y = tile.y / 2;
    s->scroll = scroll;
    return s;
}

/// A static road line: the top face of a long box lies on the object's y.
void lane_line(engine::Scene& scene, const char* name, int layer, float y, const RaceStrip& strip) {
    engine::GameObject* obj = scene.create_object(name);
    obj->set_layer(layer);
    const float left = strip.start_x - kGroundBehindStart;
    const float right = strip.finish_x + kGroundPastFinish;
    obj->transform().set_local_position({(left + right) / 2, y, 0});
    auto* box = obj->add_component<engine::BoxCollider2D>();
    box->set_size({right - left, kGroundThickness});
    box->set_offset({0, -kGroundThickness / 2});
    box->set_shared_material(engine::PhysicsMaterial2D::create(drag_strip::kGroundFriction));
}

}  // namespace

RaceStrip race_strip(const TrackArt& track, float finish_distance) {
    RaceStrip s;
    s.ground_y = 0;
    s.road_top = s.ground_y + track.ground;
    s.ground_bot_y = s.road_top - track.ground_bot;
    s.road_bottom = s.road_top - track.road_size.y;
    s.start_x = 0;
    s.finish_x = s.start_x + finish_distance;
    return s;
}

void set_race_layers(engine::Scene& scene) {
    auto& world = scene.system<engine::PhysicsWorld>();
    world.set_layer_name(kGroundLayer, "ground");
    world.set_layer_name(kBotLaneLayer, "bot");
    world.set_layer_name(kGroundBotLayer, "ground_bot");
    // The lanes overlap on the screen (the far one is only a little higher), so their cars must pass
    // through each other, and each lane's cars must not stand on the other lane's line.
    world.set_layer_collision(kPlayerLaneLayer, kBotLaneLayer, false);
    world.set_layer_collision(kPlayerLaneLayer, kGroundBotLayer, false);
    world.set_layer_collision(kBotLaneLayer, kGroundLayer, false);
    // Nothing in a race can pass through what it stands on within one 0.005 s sub-step: the wheels roll
    // along the top of lane lines 2 units deep and never fall faster than a few units a second, and the
    // cars meet each other only body against body, which the time-of-impact pass leaves alone anyway.
    // Off, a traffic race runs fewer instructions with the same results (the tunnelling test in
    // race1_traffic_test.cpp drives the fastest car through every traffic speed).
    world.set_continuous_collision(false);
}

void build_backdrop(engine::Scene& scene, const SceneArt& art, const RaceStrip& strip, engine::Color verge) {
    engine::GameObject* sky = sprite_object(scene, "sky", art.sky, {1, 1}, {0, 0, kSkyDepth});
    sky->add_component<CameraBackdrop>();
    float depth = kFirstLayerDepth;
    for (size_t i = 0; i < art.layers.size(); ++i, depth -= kLayerDepthStep) {
        const ParallaxLayer& layer = art.layers[i];
        // "scenes/night_city/far" -> "far"
        const std::string name = layer.art.substr(layer.art.find_last_of('/') + 1);
        strip_object(scene, name, layer.art, {layer.size.x, layer.size.y}, layer.scroll,
                     {0, strip.road_top, depth});
    }
    engine::GameObject* below = scene.create_object("verge");
    below->transform().set_local_position({0, strip.road_bottom - kVergeDepthBelowRoad / 2, kRoadDepth});
    below->add_component<engine::ShapeRenderer>(engine::ShapeKind::Rect,
                                                engine::Vec2{kVergeWidth, kVergeDepthBelowRoad}, verge);
}

engine::GameObject* build_track(engine::Scene& scene, const TrackArt& track, const RaceStrip& strip) {
    strip_object(scene, "road", track.road, {track.road_size.x, track.road_size.y}, 1,
                 {0, strip.road_bottom, kRoadDepth});
    lane_line(scene, "ground", kGroundLayer, strip.ground_y, strip);
    lane_line(scene, "ground_bot", kGroundBotLayer, strip.ground_bot_y, strip);
    // Both pictures stand on the road's bottom edge, centred on their line.
    const engine::Vec2 start_size{track.start_line_size.x, track.start_line_size.y};
    sprite_object(scene, "start", track.start_line, start_size,
                  {strip.start_x, strip.road_bottom + start_size.y / 2, kLineDepth});
    const engine::Vec2 finish_size{track.finish_line_size.x, track.finish_line_size.y};
    return sprite_object(scene, "finish", track.finish_line, finish_size,
                         {strip.finish_x, strip.road_bottom + finish_size.y / 2, kLineDepth});
}

}  // namespace game
