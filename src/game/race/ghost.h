#pragma once
// Ghost: the translucent replay of the player's best run with this car on this scene, in a time trial.
// It is the car's own art on a tree with no physics, put on each fixed step at the pose the recording
// holds for that step: on the n-th step after green it stands where the recorded car stood after n
// physics steps, which is where the live car stands once this step's physics has run.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "game/race/ghost_file.h"

namespace game {

class race_hud;

class Ghost : public engine::Component {
  public:
    engine::Ref<race_hud> hud;
    engine::Ref<engine::GameObject> front, rear;  ///< the wheel objects
    GhostRecording recording;
    int steps_since_green = 0;
    /// How far behind the player's car the ghost is drawn, and how much of it shows.
    static constexpr float kDepthBehind = 0.5f;
    static constexpr float kOpacity = 0.38f;

    /// Builds the ghost from the player's car template, dressed in the player's stored tuning, at the
    /// recording's first pose. Nullptr (logged) for a recording with no steps.
    static Ghost* spawn(const engine::ObjectTemplate& player_template, GhostRecording recording,
                        race_hud* hud, float depth);

    /// The pose on show: the recording's frame for the steps since green (the last once it ends).
    const GhostFrame& shown_frame() const;
    /// How far the recorded car had come, in world units of x, at the frame on show.
    float x() const { return shown_frame().body.x; }

    void fixed_update() override;

  private:
    void show(const GhostFrame& frame);
    float depth_ = 0;
};

}  // namespace game
