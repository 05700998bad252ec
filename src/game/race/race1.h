#pragma once
// race1: the race scene's director. Creates the player's selected car at its own position and a random
// opponent at bot_spawn, runs the 3 s launch countdown on the first gas press, and sends oncoming
// traffic in traffic scenes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"

namespace game {

class race_hud;

class race1 : public engine::Component {
  public:
    std::vector<engine::ObjectTemplate> cars;  ///< the car list, taken when the scene starts
    engine::Ref<engine::GameObject> car;       ///< the player's car
    engine::Ref<engine::GameObject> bot;       ///< the opponent; after traffic starts, the newest traffic car
    engine::Ref<engine::GameObject> opponent;  ///< the opponent only, never a traffic car
    engine::Ref<engine::GameObject>
        bot_spawn;  ///< where the opponent stands (its height and depth: the traffic lane)
    engine::Ref<race_hud> hud;
    engine::Ref<engine::GameObject> lobby;  ///< the two-player panel, hidden in races against the computer
    bool gas_pressed = false;               ///< the start sequence has begun
    bool traffic = false;                   ///< this scene has oncoming traffic
    float traffic_timer = 0;                ///< seconds until the next traffic car
    bool time_trial = false;                ///< the player alone against the ghost of their best run

    void start() override;
    void fixed_update() override;

    void Spawn_Player();
    void Spawn_Bot();
    void Spawn_Random_Player();
    /// The launch countdown: sets gas_pressed, counts 3 s of fixed steps (150 of 0.02 s, as the revs
    /// run), then starts the race and lets both clutches out. On steps, so a launch does not depend on
    /// the frame rate.
    void StartRace();
    /// Fixed steps of the countdown so far (0 before the first gas press).
    int countdown_steps() const { return countdown_steps_; }
    static constexpr int kCountdownSteps = 150;
    void Spawn_Traffic_Car();
    /// The time trial's ghost: the stored best run of this car on this scene, if there is a sound one.
    void Spawn_Ghost();

    /// The lane scale of computer cars, and the extra depth that puts them behind the player's lane.
    static constexpr float kBotScale = 0.85f;
    static constexpr float kBotDepth = 2;
    /// How far ahead of the player a traffic car appears, and the push it starts with toward -x.
    static constexpr float kTrafficAhead = 80;
    static constexpr float kTrafficImpulse = 2000;

  private:
    /// One fixed step of the countdown: the ambers a second apart, then green.
    void countdown_step();
    void go_green();
    int countdown_steps_ = 0;
    bool green_ = false;
    /// The roster entry of the selected car ("Car"); an index outside the roster races car 0 (logged).
    size_t selected_index() const;
    /// A template drawn uniformly from the whole car list (cars must not be empty).
    const engine::ObjectTemplate& any_template() const;
    /// Rev limit, mass, depth and tyres of a computer car, drawn around the player's car.
    void vary_from_player(engine::GameObject& computer_car);
};

}  // namespace game
