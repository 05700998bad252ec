#pragma once
// The rewarded video's screen: while the advert service plays a video, a dark cover over the whole
// screen (it also catches every tap) with the seconds left and two turning spinners.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class ad_manager;

class advert_overlay : public engine::Component {
  public:
    engine::Ref<engine::GameObject> cover;  ///< shown while a video plays
    engine::Ref<engine::Text> countdown;    ///< "REWARD IN 5"

    void update() override;
};

/// Builds the overlay under `parent` (a kept object) on its own canvas above every scene's, and hands
/// its spinners to `ads`.
void build_advert_overlay(engine::GameObject& parent, ad_manager& ads);

}  // namespace game
