#pragma once
// The frame time corner: while the player's "ShowFrameTime" is on, the top right corner shows the game
// thread's work in the last frame ("FRAME 3.21 MS"), read from the engine's frame timing. The text is
// rewritten four times a second, so showing it costs next to nothing.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class frame_time_display : public engine::Component {
  public:
    engine::Ref<engine::Text> FrameTime;
    float refresh_seconds = 0.25f;

    void update() override;

  private:
    float since_refresh_ = 1e9f;
};

/// A canvas over every screen (under the advert video) with the corner text, under `parent`.
void build_frame_time_display(engine::GameObject& parent);

}  // namespace game
