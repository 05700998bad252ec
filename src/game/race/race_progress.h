#pragma once
// race_progress: the strip "RaceProgress" across the top of the race, from the start to the finish
// line, with a marker for the player ("Player") and one for the opponent the director spawned
// ("Opponent"; never a traffic car), or for the ghost in a time trial.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

class race_hud;
class Ghost;

class race_progress : public engine::Component {
  public:
    engine::Ref<race_hud> hud;
    engine::Ref<engine::RectTransform> player_marker, opponent_marker;
    engine::Ref<engine::Text> opponent_caption;
    float track_left = 0, track_width = 100;  ///< reference units inside the strip

    /// Share of the way from the start to the finish mark, 0..1, of each car (0 before green).
    float player_share = 0, opponent_share = 0;

    void fixed_update() override;

  private:
    void place(engine::RectTransform* marker, float share) const;
    Ghost* find_ghost();
    engine::Ref<Ghost> ghost_;  ///< the trial's ghost, once found
    bool looked_for_ghost_ = false;
};

}  // namespace game
