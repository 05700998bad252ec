// The loading scene: the night sky and skyline behind the REDLINE logo, the bar and its percentage, and
// the `loading` controller that creates the global manager and opens the garage.
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/look/ui_kit.h"
#include "game/scenes/global_manager.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/scene_localization.h"
#include "game/shell/boot/loading.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using namespace ui_kit;

constexpr engine::Color kSkylineTint = with_alpha(kText, 0.85f);

constexpr float kBarWidth = 1200;
constexpr float kBarHeight = 24;

// A child pinned at the top centre of the canvas (pivot at its own top centre), `top` below the edge.
GameObject* top_centred(GameObject* parent, const std::string& name, float top, Vec2 size) {
    return pinned(parent, name, {0.5f, 0}, {0, top}, size);
}

void add_art(GameObject* canvas) {
    picture(stretched(canvas, "Sky"), "scenes/night_city/sky.svg", kText);

    // The far skyline along the bottom edge, wider than the reference width for wide screens.
    picture(pinned(canvas, "Skyline", {0.5f, 1}, {0, 0}, {2400, 600}), "scenes/night_city/far.svg",
            kSkylineTint);

    label(top_centred(canvas, "Logo", 250, {1600, 240}), "REDLINE", 200, engine::TextAnchor::MiddleCenter,
          kAccent);
    label(top_centred(canvas, "Tagline", 500, {1200, 60}), "DRAG RACING", kBody,
          engine::TextAnchor::MiddleCenter, kMuted);
}

}  // namespace

void build_loading_scene(engine::Scene& scene) {
    GameObject* camera = scene.create_object("Main Camera");
    camera->transform().set_local_position({0, 0, -10});
    camera->add_component<engine::Camera>();

    GameObject* canvas = scene.create_object("Canvas");
    canvas->add_component<engine::Canvas>();
    add_art(canvas);

    GameObject* track = top_centred(canvas, "BarTrack", 820, {kBarWidth, kBarHeight});
    fill(track, kEdge, kBarHeight / 2, false);

    // The fill grows from the track's left end: its pivot sits there and its x scale is the progress.
    GameObject* bar = stretched(track, "progress_bar");
    auto* bar_rt = bar->get_component<engine::RectTransform>();
    bar_rt->pivot = {0, 0.5f};
    bar->transform().set_local_scale({0, 1, 1});
    fill(bar, kAccent, kBarHeight / 2, false);

    engine::Text* percent = label(top_centred(canvas, "progress_text", 868, {400, 60}), "0%", kBody,
                                  engine::TextAnchor::MiddleCenter, kText);

    auto* controller = scene.create_object("loading")->add_component<loading>();
    controller->progress_bar = bar_rt;
    controller->progress_text = percent;
    controller->global_manager = global_manager_template();
    add_localization(scene);
}

}  // namespace game
