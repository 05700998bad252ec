// Green and the run that follows it: the launch grade with its badge, cue and pulse, and the record of
// every step (positions and speeds for the slip and the margin, poses for the ghost).
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/car/car.h"
#include "game/content/race_sounds.h"
#include "game/race/drag_strip.h"
#include "game/race/ghost.h"
#include "game/race/launch_grade.h"
#include "game/race/race_hud.h"
#include "game/services/services.h"

namespace game {
namespace {

// Seconds the launch badge stays up before it fades.
constexpr float kLaunchBadgeSeconds = 1.2f;

GhostPose pose_of(const engine::Rigidbody2D* body) {
    if (!body) return {};
    const engine::Vec2 p = body->position();
    return {p.x, p.y, body->rotation()};
}

}  // namespace

float race_hud::finish_mark() const {
    return finish ? finish->transform().position().x - drag_strip::kFinishMarkBeforeLine : 0.f;
}

void race_hud::on_green() {
    game::car* c = player_car();
    if (!c || !car) return;
    launch_grade = launch_grade_text(c->pitch(), c->ceiling(), launch_bands_for(car->name()));
    engine::GameObject* rival = opponent ? opponent.get() : nullptr;
    run.begin(car->transform().position().x, finish_mark(), rival != nullptr,
              rival ? rival->transform().position().x : 0.f);
    run.player_hp = c->HP;
    if (auto* rival_car = rival ? rival->get_component<game::car>() : nullptr)
        run.opponent_hp = rival_car->HP;
    recorded = {};
    // Room for a slow run, so the steps of the race allocate nothing.
    constexpr size_t kStepsReserved = 1500;
    run.samples.reserve(kStepsReserved);
    recorded.frames.reserve(kStepsReserved);
    recorded.car = car->name();
    if (engine::Scene* scene = engine::Engine::get().scenes().active_scene()) recorded.scene = scene->name();

    const bool bogged = launch_grade == "BOGGED";
    if (services().haptics) {
        if (bogged)
            services().haptics->failure_pulse();
        else
            services().haptics->success_pulse();
    }
    if (!LaunchBadge) return;
    if (engine::Transform* caption = LaunchBadge->transform().find("Caption"))
        if (auto* text = caption->game_object().get_component<engine::Text>()) text->text = launch_grade;
    if (auto* cue = LaunchBadge->get_component<engine::AudioSource>()) {
        cue->set_clip(race_sound_clip(bogged                           ? RaceSoundId::LaunchBogged
                                      : launch_grade == "GREAT LAUNCH" ? RaceSoundId::LaunchGreat
                                                                       : RaceSoundId::LaunchGood));
        cue->play();
    }
    start_routine(show_launch_badge());
}

engine::Routine race_hud::show_launch_badge() {
    engine::CanvasGroup* badge = LaunchBadge.get();
    if (!badge) co_return;
    badge->alpha = 1;
    if (auto* animator = badge->get_component<engine::Animator>()) animator->play("shift_up_now");
    co_await engine::wait_seconds(kLaunchBadgeSeconds);
    for (int frame = 0; frame < 15 && LaunchBadge; ++frame) {
        LaunchBadge->alpha = engine::move_toward_rate(LaunchBadge->alpha, 0, 0.25f);
        co_await engine::next_frame();
    }
    if (LaunchBadge) LaunchBadge->alpha = 0;
}

void race_hud::record_step(game::car& player) {
    if (run.empty() || Rewarded) return;
    // The same clock as the HUD's time, so the slip's splits and its quarter agree with it.
    RunSample sample{timer, car->transform().position().x, player.Speed, 0, 0};
    if (opponent) {
        sample.opponent_x = opponent->transform().position().x;
        if (auto* body = opponent->get_component<engine::Rigidbody2D>())
            sample.opponent_speed = body->velocity().x;
    }
    run.add(sample);
    if (recorded.frames.size() < GhostRecording::kMaxFrames)
        recorded.frames.push_back({pose_of(player.get_component<engine::Rigidbody2D>()),
                                   pose_of(player.F.get()), pose_of(player.R.get())});
}

}  // namespace game
