#pragma once
// race_pause: the race's pause. Its control "PauseRace" (top left, under the times), Esc, a
// controller's Start (or B, while B drives no shown race control), a phone's or browser's back and the
// app going to the background open it on the line or on the run, never at the results. Open, game time
// stops (time scale 0: no fixed step, no countdown, no routine), every playing sound holds where it is,
// and the race's keys and buttons wait. RESUME carries on from the same step, so a paused race ends
// exactly as the same inputs unpaused would; LEAVE RACE goes back to the garage and pays nothing (the
// streak bonus this race added to the stored prize is taken back).
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/race/race_hud.h"

namespace game {

class race_hud;

class race_pause : public engine::Component {
  public:
    engine::Ref<race_hud> hud;
    engine::Ref<engine::GameObject> PauseRace;   ///< the HUD's pause control
    engine::Ref<engine::GameObject> PausePanel;  ///< the pause screen with RESUME and LEAVE RACE

    /// The one call that opens the pause, for every route (keys, the back gesture, a hidden page).
    /// Nothing happens at the results, in a scene without a race or when it is open already.
    static void open_if_racing();

    /// Opens it; false when the race cannot pause now.
    bool Pause();
    void Resume();
    void LeaveRace();
    bool paused() const { return paused_; }
    /// Whether a pause can open now: the race is being driven (not finished).
    bool can_pause() const;

    void start() override;
    void update() override;
    void on_application_pause(bool paused) override;
    void on_destroy() override;

  private:
    bool paused_ = false;
    float time_scale_before_ = 1;
    int prize_at_start_ = 0;
    uint64_t resumed_frame_ = 0;  ///< a key that resumed in this frame does not open it again
    std::vector<engine::Ref<engine::AudioSource>> held_sounds_;
};

}  // namespace game
