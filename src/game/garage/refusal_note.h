#pragma once
// RefusalNote: how the garage says no. A press that cannot do what it offers (a purchase short of cash,
// a second install while one runs) shakes the control pressed and shows one line saying why
// ("NOT ENOUGH CASH: 1,380$ MORE") in a pill beside it for a few seconds, or until that control's
// screen closes: under a control in the upper part of the screen, over one lower down. The texts come
// translated (refusal_text), with their numbers put in after the translation.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/look/bank_format.h"

namespace game {

class RefusalNote : public engine::Component {
  public:
    engine::Ref<engine::GameObject> refusal_pill;  ///< the pill, shown while a refusal is said
    engine::Ref<engine::Text> refusal_text;        ///< the line in it

    static constexpr float kShownSeconds = 2.6f;  ///< how long the line stays
    static constexpr float kShakeSeconds = 0.4f;  ///< how long the control shakes
    static constexpr float kShakeReach = 14;      ///< reference units either side, at the start

    /// Shows `text` and shakes `control` (nullptr: nothing shakes).
    void say(const std::string& text, engine::GameObject* control);
    /// Whether `control` is shaking now.
    bool shaking(const engine::GameObject* control) const;

    void update() override;

  private:
    void stop_shaking();
    /// Puts the pill under or over the control (canvas reference units).
    void place_beside(const engine::GameObject* control);

    engine::Ref<engine::GameObject> said_for_;  ///< the control refused; the line goes with its screen
    engine::Ref<engine::RectTransform> shaken_;
    float shaken_base_x_ = 0;
    float shake_left_ = 0;
    float shown_left_ = 0;
};

/// `english` through the scene's translation table (upper case in another language), each "#" then
/// replaced by the next of `numbers`: refusal_text("not enough cash: # more", {"1,380$"}).
std::string refusal_text(std::string_view english, const std::vector<std::string>& numbers = {});

}  // namespace game
