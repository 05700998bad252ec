// The garage's world: the camera with the controller and its sound source, the three backdrops, the
// dimmer over them, the lit platform, the floor the car stands on and the stand position.
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/content/sound_synthesis.h"
#include "game/garage/main_menu.h"
#include "game/scenes/garage_layout.h"

namespace game::garage_layout {

namespace {
// World units (100 px of art each). The camera shows the 1920 × 1080 backdrop exactly.
constexpr float kHalfHeight = 5.4f;
constexpr float kGroundY = -1.9f;      // the platform's top face: where the tyres touch
constexpr float kPlatformY = -2.1f;    // the platform picture's centre (its top face is 0.2 above it)
constexpr float kSpawnHeight = 1.55f;  // above the ground: every roster car drops onto the stand
constexpr float kBackdropDepth = 10, kDimmerDepth = 9, kPlatformDepth = 5;
}  // namespace

void build_stand(engine::Scene& scene, main_menu& menu, engine::GameObject* camera) {
    camera->add_component<engine::Camera>()->orthographic_size = kHalfHeight;
    auto* fx = camera->add_component<engine::AudioSource>();
    menu.click_fx = fx;
    menu.click1 = synthesized_clip(SoundId::Click1);
    menu.tone1 = synthesized_clip(SoundId::Tone1);

    // The backdrops, plain workshop to showroom; the controller picks one by level.
    const char* art[] = {"garage/workshop.svg", "garage/tuned_shop.svg", "garage/showroom.svg"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* g = scene.create_object("garages " + std::to_string(i));
        g->transform().set_local_position({0, 0, kBackdropDepth});
        g->add_component<engine::SpriteRenderer>(art[i], engine::Vec2{19.2f, 10.8f});
        g->add_component<BackdropCover>();
        g->set_active(i == 0);
        menu.garages.push_back(g);
    }

    engine::GameObject* dimmer = scene.create_object("Dimmer");
    dimmer->transform().set_local_position({0, 0, kDimmerDepth});
    dimmer->add_component<engine::ShapeRenderer>(engine::ShapeKind::Rect, engine::Vec2{60, 30},
                                                 engine::Color{0.02f, 0.03f, 0.06f, 0});
    dimmer->add_component<BackdropDimmer>()->menu = &menu;

    engine::GameObject* platform = scene.create_object("Platform");
    platform->transform().set_local_position({0, kPlatformY, kPlatformDepth});
    platform->add_component<engine::SpriteRenderer>("garage/platform.svg", engine::Vec2{11, 2.2f});

    // "ground" is the car's ground line (its shadow lies there); the floor under it holds the wheels.
    scene.create_object("ground")->transform().set_local_position({0, kGroundY, 0});
    engine::GameObject* floor = scene.create_object("StandFloor");
    floor->transform().set_local_position({0, kGroundY - 0.5f, 0});
    auto* box = floor->add_component<engine::BoxCollider2D>();
    box->set_size({40, 1});
    box->set_shared_material(engine::PhysicsMaterial2D::create(1));

    engine::GameObject* spawn = scene.create_object("spawn");
    spawn->transform().set_local_position({0, kGroundY + kSpawnHeight, 0});
    menu.spawn = spawn;
}

}  // namespace game::garage_layout
