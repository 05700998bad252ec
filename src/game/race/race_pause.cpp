#include "game/race/race_pause.h"

#include "engine/core/engine.h"
#include "game/race/race_hud.h"
#include "game/race/race_mode.h"
#include "game/shell/store/progress_store.h"

namespace game {

void race_pause::open_if_racing() {
    if (race_pause* pause = engine::find_object_of_type<race_pause>()) pause->Pause();
}

bool race_pause::can_pause() const {
    return hud && !hud->Finish && !hud->Rewarded;
}

void race_pause::start() {
    prize_at_start_ = ProgressStore::instance().GetInt("Prize");
    if (PausePanel) PausePanel->set_active(false);
}

void race_pause::update() {
    // The control is there while the race can pause: gone with the results.
    if (PauseRace && PauseRace->active_self() != can_pause()) PauseRace->set_active(can_pause());
}

bool race_pause::Pause() {
    if (paused_ || !can_pause() || engine::time().frame_count == resumed_frame_) return false;
    paused_ = true;
    engine::Time& t = engine::time();
    time_scale_before_ = t.time_scale;
    t.time_scale = 0;
    held_sounds_.clear();
    for (engine::AudioSource* source : engine::find_objects_of_type_all<engine::AudioSource>())
        if (source->is_playing()) {
            source->pause();
            held_sounds_.emplace_back(source);
        }
    if (PausePanel) PausePanel->set_active(true);
    return true;
}

void race_pause::Resume() {
    if (!paused_) return;
    paused_ = false;
    resumed_frame_ = engine::time().frame_count;
    engine::time().time_scale = time_scale_before_;
    for (auto& source : held_sounds_)
        if (source) source->unpause();
    held_sounds_.clear();
    if (PausePanel) PausePanel->set_active(false);
}

void race_pause::LeaveRace() {
    Resume();
    // Nothing of an unfinished race is kept: the streak bonus goes back out of the prize.
    ProgressStore::instance().SetInt("Prize", prize_at_start_);
    race_mode::set_time_trial(false);
    engine::Engine::get().scenes().load_scene("garage");
}

void race_pause::on_application_pause(bool paused) {
    // Sent away mid-race: the race waits behind the pause when the player comes back.
    if (paused) Pause();
}

void race_pause::on_destroy() {
    // A race left any other way must not leave the game's time stopped.
    if (paused_) engine::time().time_scale = time_scale_before_;
}

}  // namespace game
