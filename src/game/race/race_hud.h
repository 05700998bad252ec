#pragma once
// race_hud: the race controller on the race scene's head-up display. It turns the on-screen controls
// into commands to the player's car, grades every upshift, drives the gauges and the controls'
// visibility, times the run, notices the finish, pays the rewards and leaves the scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/race/ghost_file.h"
#include "game/race/run_record.h"

namespace game {

class car;

class race_hud : public engine::Component {
  public:
    // Fields in declared order; scene references are set by the race scene's builder.
    engine::Ref<engine::GameObject> finish;  ///< the finish-line marker; only its x is read
    engine::Ref<engine::GameObject> car;     ///< the player's car
    engine::Ref<game::car> car_code;         ///< its car component, set by the start routine only
    engine::Ref<engine::GameObject> bot;     ///< the opponent
    engine::Ref<engine::RectTransform> rpm_pointer, speed_pointer, boost_pointer;
    engine::Ref<engine::RectTransform> rpmMask;  ///< the rev dial's red zone
    float rpm = 0, speed = 0, boost = 0;
    bool Finish = false;
    bool Started = false;  ///< set by race1's countdown
    bool Win = false;
    float timer = 0;
    engine::Ref<engine::GameObject> FinishTab;
    bool Rewarded = false;
    engine::Ref<engine::Text> Racetime;
    engine::Ref<engine::Text> Time100;
    float timer100 = 0;
    engine::Ref<engine::Image> LightFX;
    engine::Ref<engine::GameObject> GasButton, ShiftButton, ShiftDownButton, NitroButton;
    engine::Ref<engine::GameObject> NextRaceButton, BackButton, dialogWindow, upgradePopup, carPopup,
        notEnoughtHPPopup;
    engine::Ref<engine::AudioSource> NOS_Sound;
    engine::Ref<engine::RectTransform> NitroAmount;
    engine::Ref<engine::CanvasGroup> shift_up_now;
    engine::Ref<engine::CanvasGroup> perfect_shift, late_shift;
    bool shift_hint_active = false;
    bool shifted_perfect = false, shifted_bad = false;
    engine::Ref<engine::GameObject> double_reward_button;
    int race_count = 0;
    engine::Ref<engine::Text> RaceBonusText;
    engine::Ref<engine::Text> GearText;  ///< the gear by the rev dial: "N" on the line, then "1", "2", ...
    static constexpr int ShowCarPopupEach = 10;
    /// The push a perfect (forward) or late (backward) upshift gives the car, in world units along x.
    static constexpr float kShiftImpulse = 150;

    // Controls.
    void SetGas(bool value);
    void ShiftUp();
    void ShiftDown();
    void ShotNitrous(int value);
    // Results screen.
    void NextRace();
    void BackToGarage();
    void DoubleReward();
    void DoubleRewardGot();
    /// Hands DoubleRewardGot to the scene's advert dispatcher, if there is one: any watched video pays it
    /// while this race is showing.
    void hand_double_to_dispatcher();
    void OnYesButtonClicked();
    void OnNoButtonClicked();
    void OnYesCarButtonClicked();
    void OnNoCarButtonClicked();

    // Reading the race (race_hud_launch.cpp, race_hud_slip.cpp, race_hud_trial.cpp): the launch grade,
    // the margin, the time slip, the personal bests, the ghost and the time trial.
    engine::Ref<engine::CanvasGroup> LaunchBadge;
    engine::Ref<engine::AudioSource> FinishSound, WinSting, LoseSting;
    engine::Ref<engine::GameObject> TimeSlip;  ///< the time slip panel over the results
    engine::Ref<engine::GameObject> opponent;  ///< the car the director spawned as the opponent
    bool time_trial = false;                   ///< no opponent, nothing paid or counted
    std::string launch_grade;                  ///< "GREAT LAUNCH", "GOOD LAUNCH" or "BOGGED"
    RunRecord run;                             ///< every step of this run from green
    GhostRecording recorded;                   ///< this run's poses, for the ghost file
    float ghost_time = 0;     ///< the ghost's finish time between steps (0: racing no ghost), for the margin
    float ghost_quarter = 0;  ///< the ghost's race time as its HUD showed it, for the slip
    engine::Ref<engine::GameObject> RivalLine;  ///< "RIVAL: HALCYON X · 395 HP", on the line only

    /// Green: grades the launch and starts recording (called on the step Started turns true).
    void on_green();
    void OpenTimeSlip();
    void CloseTimeSlip();
    /// The x a car's origin passes when it finishes (the finish check's mark).
    float finish_mark() const;

    void start() override;
    void fixed_update() override;

    /// Engine pitch of the player's car (the rev state), 0 without one.
    float engine_pitch() const;

  private:
    int shiftCount = 0;
    bool RestartScene = true;
    engine::Vec3 zeroVector{0, 0, 0};
    engine::Vec3 increaseVector{2, 2, 2};
    engine::RoutineHandle bonus_label_routine;
    bool double_reward_paid = false;  ///< the doubled prize is paid at most once per race
    int64_t race_paid = 0;            ///< cash this race has paid: the prize, a level-up's, a double

    // Controls and shift grading (race_hud_controls.cpp).
    engine::Routine start_routine_body();
    void ShitPerfectText();
    engine::Routine ScaleShiftText();
    engine::Routine after_shift();
    /// The player's car component: car_code, or the component of a car re-found by its tag.
    game::car* player_car() const;
    void play_badge(engine::CanvasGroup* badge);

    // Per-step work (race_hud_gauges.cpp).
    void race_time_step(game::car& player);
    void fade_feedback_badges();
    void update_gauges(game::car& player);
    void update_controls(game::car& player);

    // Finish and results (race_hud_results.cpp, race_hud_ladder.cpp).
    void finish_check(game::car& player);
    void after_finish();
    void results();
    void offer_advert_car(int races);
    void advance_ladder();
    void pay_win();
    void MapToProgress(const std::string& nextMap);
    void ManagePopup(engine::GameObject* popup, bool showUpgrade);
    engine::Routine ShowNextRaceButton();
    engine::Routine reload_scene();
    engine::Routine SetButtonInactive(engine::Ref<engine::GameObject> button, float timeToWait);
    void set_dialog_text(const char* path, const std::string& text);

    // Reading the race.
    engine::Routine show_launch_badge();
    void record_step(game::car& player);
    void read_results();
    void trial_results();
    void fill_time_slip(const game::TimeSlip& slip);
    /// The rival's car and power on the line (race_hud_rival.cpp), hidden from green on.
    void show_rival();
    /// What decided the race against the opponent, one line; empty in a time trial or with no finish.
    std::string decided_line() const;
    void keep_best_and_ghost(game::car& player);
    void show_double_reward_button(bool interactable, float alpha);
};

}  // namespace game
