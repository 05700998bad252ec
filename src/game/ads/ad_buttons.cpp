// The dispatcher's presentation: the two advert buttons sway and swap their labels every 2 seconds, and
// the spinners turn while they are shown.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/ads/ad_manager.h"

namespace game {

// Everything here advances by a fixed amount per call, so the speeds depend on the fixed step. The
// first spinner decides for both: while it is unset or hidden, neither turns.
void ad_manager::fixed_update() {
    animate_buttons();
    if (loading && loading->active_in_hierarchy()) {
        for (engine::GameObject* spinner : {loading.get(), loading2.get()})
            if (spinner) spinner->transform().set_local_rotation(spinner->transform().local_rotation() - 15);
    }
}

void ad_manager::animate_buttons() {
    if (!reward_button || !reward_button2) return;
    if (!rewardButtonRect) rewardButtonRect = reward_button->get_component<engine::RectTransform>();
    reward_button->set_active(true);
    reward_button2->set_active(true);
    if (rewardButtonRect && reward_button->active_in_hierarchy()) {
        // Sways between -440 and -450 once a second.
        const float t = static_cast<float>(engine::time().time);
        float& x = rewardButtonRect->anchored_position.x;
        // The target swings with the clock, but x closes only a fifth of the gap per step: from
        // -440 towards -450 it first moves to -442. This smooths the turns and keeps x slightly
        // behind.
        x = engine::lerp(x, -10 * engine::pingpong(2 * t, 1) - 440, 0.2f);
    }
    if (reward_text && reward_text->game_object().active_in_hierarchy()) {
        if (timer_1 < 2) {
            // About 100 steps reach the limit of 2, which is two seconds at a 0.02 s step.
            timer_1 += 0.02f;
        } else {
            swap_labels();
            timer_1 = 0;
        }
    } else {
        // Also reached when no label is set. The timer keeps its value meanwhile.
        reward_button->transform().set_local_scale({1, 1, 1});
        reward_button2->transform().set_local_scale({1, 1, 1});
    }
}

// The label's own text is the state, so any text other than the first one switches back to it. The
// caller has checked reward_text; the second label is optional.
void ad_manager::swap_labels() {
    if (reward_text->text == "WATCH VIDEO") {
        reward_text->text = newPrice ? "GET FREE $200" : "GET FREE $400";
        if (reward_text2) reward_text2->text = newPrice ? "GET $200" : "GET $400";
    } else {
        reward_text->text = "WATCH VIDEO";
        if (reward_text2) reward_text2->text = "WATCH VIDEO";
    }
}

}  // namespace game
