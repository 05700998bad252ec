// The loading scene: the night sky and skyline behind the REDLINE logo, the bar and its percentage, and
// the `loading` controller that creates the global manager and opens the garage.
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/scenes/global_manager.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/scene_localization.h"
#include "game/shell/boot/loading.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr engine::Color kEdge = engine::rgb(0x2A3150);
constexpr engine::Color kAccent = engine::rgb(0xFF3BAB);
constexpr engine::Color kMuted = engine::rgb(0xA8B0C8);
constexpr engine::Color kSkylineTint = engine::rgb(0xFFFFFF, 0.85f);

constexpr float kBarWidth = 1200;
constexpr float kBarHeight = 24;

// A child pinned at the top centre of the canvas (pivot at its own top centre), `top` below the edge.
GameObject* centred_child(GameObject* parent, const std::string& name, float top, Vec2 size) {
    GameObject* obj = parent->create_child(name);
    auto* rt = obj->add_component<engine::RectTransform>();
    rt->pivot = {0.5f, 0};
    rt->place({0.5f, 0}, {0, top}, size);
    return obj;
}

engine::Text* label(GameObject* obj, const std::string& text, float size, engine::Color color) {
    auto* t = obj->add_component<engine::Text>();
    t->text = text;
    t->font_size = size;
    t->color = color;
    return t;
}

engine::Image* backdrop(GameObject* obj, const std::string& sprite, engine::Color tint) {
    auto* img = obj->add_component<engine::Image>();
    img->sprite = sprite;
    img->color = tint;
    img->raycast_target = false;
    return img;
}

void add_art(GameObject* canvas) {
    GameObject* sky = canvas->create_child("Sky");
    sky->add_component<engine::RectTransform>()->stretch();
    backdrop(sky, "scenes/night_city/sky.svg", engine::rgb(0xFFFFFF));

    // The far skyline along the bottom edge, wider than the reference width for wide screens.
    GameObject* skyline = canvas->create_child("Skyline");
    auto* rt = skyline->add_component<engine::RectTransform>();
    rt->pivot = {0.5f, 1};
    rt->place({0.5f, 1}, {0, 0}, {2400, 600});
    backdrop(skyline, "scenes/night_city/far.svg", kSkylineTint);

    label(centred_child(canvas, "Logo", 250, {1600, 240}), "REDLINE", 200, kAccent);
    label(centred_child(canvas, "Tagline", 500, {1200, 60}), "DRAG RACING", 34, kMuted);
}

}  // namespace

void build_loading_scene(engine::Scene& scene) {
    GameObject* camera = scene.create_object("Main Camera");
    camera->transform().set_local_position({0, 0, -10});
    camera->add_component<engine::Camera>();

    GameObject* canvas = scene.create_object("Canvas");
    canvas->add_component<engine::Canvas>();
    add_art(canvas);

    GameObject* track = centred_child(canvas, "BarTrack", 820, {kBarWidth, kBarHeight});
    auto* track_img = track->add_component<engine::Image>();
    track_img->color = kEdge;
    track_img->corner_radius = kBarHeight / 2;
    track_img->raycast_target = false;

    // The fill grows from the track's left end: its pivot sits there and its x scale is the progress.
    GameObject* bar = track->create_child("progress_bar");
    auto* bar_rt = bar->add_component<engine::RectTransform>();
    bar_rt->stretch();
    bar_rt->pivot = {0, 0.5f};
    bar->transform().set_local_scale({0, 1, 1});
    auto* bar_img = bar->add_component<engine::Image>();
    bar_img->color = kAccent;
    bar_img->corner_radius = kBarHeight / 2;
    bar_img->raycast_target = false;

    engine::Text* percent =
        label(centred_child(canvas, "progress_text", 868, {400, 60}), "0%", 34, engine::rgb(0xFFFFFF));

    auto* controller = scene.create_object("loading")->add_component<loading>();
    controller->progress_bar = bar_rt;
    controller->progress_text = percent;
    controller->global_manager = global_manager_template();
    add_localization(scene);
}

}  // namespace game
