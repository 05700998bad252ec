/*
 * Builds a replay car from the player's template and moves it along a recorded run. Spawning
 * dresses the copy, switches off its driving, physics, sound and particles, tints it, and only
 * then attaches the component that owns the recording. From then on each fixed step shows one
 * recorded frame, advancing once the race has started.
 */
#include "game/race/ghost.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/car/car.h"
#include "game/race/race_hud.h"
#include "game/shell/store/progress_store.h"

namespace game {
namespace {

// The ghost wears a cool tint so it never reads as a second live car.
constexpr engine::Color kGhostTint{0.75f, 0.95f, 1.f, Ghost::kOpacity};

template <typename T>
void disable_all(engine::GameObject& root) {
    for (T* component : root.get_components_in_children<T>(true)) component->set_enabled(false);
}

}  // namespace

// Returns null when the recording is empty or the template cannot be instantiated, so callers must
// check the result.
Ghost* Ghost::spawn(const engine::ObjectTemplate& player_template, GhostRecording recording, race_hud* hud,
                    float depth) {
    if (recording.frames.empty()) {
        engine::log_line("ghost: the recording has no steps; racing without a ghost");
        return nullptr;
    }
    const GhostPose& first = recording.frames.front().body;
    engine::GameObject* obj = engine::instantiate(player_template, {first.x, first.y, depth}, first.angle);
    if (!obj) return nullptr;
    // Named as the car while it dresses, so it reads the same stored parts and rims as the player's car.
    obj->set_name(player_template.name);
    // A tag other than "Player" keeps lookups by that tag, such as the race camera's, from
    // choosing the ghost.
    obj->set_tag("Ghost");
    game::car* look = obj->get_component<game::car>();
    // These stay empty when the copy has no car component; show then moves the body alone.
    engine::Ref<engine::GameObject> front, rear;
    if (look) {
        look->ResetTuning();
        look->LoadRims(ProgressStore::instance().GetInt(player_template.name + "Rims"));
        if (look->F) front = &look->F->game_object();
        if (look->R) rear = &look->R->game_object();
        look->set_enabled(false);  // before its start: it never drives, sounds or takes a key
    }
    // The rename has to wait until the stored parts and rims have been read under the template's
    // name.
    obj->set_name("Ghost");
    // No physics at all: the ghost only stands where it is put.
    disable_all<engine::WheelJoint2D>(*obj);
    disable_all<engine::Rigidbody2D>(*obj);
    disable_all<engine::CircleCollider2D>(*obj);
    disable_all<engine::BoxCollider2D>(*obj);
    for (engine::AudioSource* sound : obj->get_components_in_children<engine::AudioSource>(true)) {
        sound->stop();
        sound->set_enabled(false);
    }
    disable_all<engine::ParticleSystem>(*obj);
    if (engine::Transform* parts = obj->transform().find("parts")) parts->game_object().set_active(false);
    // Multiplying keeps each sprite's own shading: white becomes 0.75, 0.95, 1, and a
    // half-transparent sprite ends at half of kOpacity.
    for (engine::SpriteRenderer* sprite : obj->get_components_in_children<engine::SpriteRenderer>(true))
        sprite->color = {sprite->color.r * kGhostTint.r, sprite->color.g * kGhostTint.g,
                         sprite->color.b * kGhostTint.b, sprite->color.a * kGhostTint.a};

    auto* ghost = obj->add_component<Ghost>();
    ghost->hud = hud;
    ghost->front = front;
    ghost->rear = rear;
    ghost->recording = std::move(recording);
    ghost->depth_ = depth;
    // The frame is read from the component because the parameter has been moved from. depth_ must
    // already be set, since show uses it for every position.
    ghost->show(ghost->recording.frames.front());
    return ghost;
}

// The step count is held within the recording: with 300 frames, step 450 shows frame 299, so the
// ghost stops at its last pose, and a negative count shows frame 0. The recording must not be
// empty, or size() - 1 would wrap round.
const GhostFrame& Ghost::shown_frame() const {
    const size_t last = recording.frames.size() - 1;
    return recording.frames[std::min(static_cast<size_t>(std::max(steps_since_green, 0)), last)];
}

// Recorded poses hold only x, y and angle, so every part is placed at the ghost's own depth. The
// body is placed first, so that moving it cannot shift a part already set.
void Ghost::show(const GhostFrame& frame) {
    auto place = [this](engine::GameObject* obj, const GhostPose& pose) {
        if (!obj) return;
        obj->transform().set_position({pose.x, pose.y, depth_});
        obj->transform().set_rotation(pose.angle);
    };
    place(&game_object(), frame.body);
    place(front.get(), frame.front);
    place(rear.get(), frame.rear);
}

void Ghost::fixed_update() {
    if (recording.frames.empty()) return;
    // Before the start, or without a HUD, the count stands still and the same pose is set again.
    // Afterwards playback advances one frame per fixed step, so its speed matches the recording
    // only if that used the same step length.
    if (hud && hud->Started) ++steps_since_green;
    show(shown_frame());
}

}  // namespace game
