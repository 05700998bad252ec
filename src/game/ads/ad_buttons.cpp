// The dispatcher's presentation: the two advert buttons sway and swap their labels every 2 seconds
// (between WATCH VIDEO and the cash the video pays), and the spinners turn while they are shown.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/platform/application.h"
#include "game/ads/ad_manager.h"
#include "game/look/bank_format.h"
#include "game/shell/localization/run_time_text.h"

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
        x = engine::lerp(x, -10 * engine::pingpong(2 * t, 1) - 440, 0.2f);
    }
    if (reward_text && reward_text->game_object().active_in_hierarchy()) {
        if (timer_1 < 2) {
            timer_1 += engine::Time::kFixedDeltaTime;
        } else {
            swap_labels();
            timer_1 = 0;
        }
    } else {
        reward_button->transform().set_local_scale({1, 1, 1});
        reward_button2->transform().set_local_scale({1, 1, 1});
    }
}

std::optional<int> ad_manager::offered_cash() const {
    if (!garage_cash_.present() || !garage_cash_prize_) return std::nullopt;
    return garage_cash_prize_();
}

// The offers name the cash the garage's grant pays when the video has been watched, read at each swap;
// without a garage to pay they keep asking to watch.
void ad_manager::swap_labels() {
    const std::optional<int> cash = offered_cash();
    if (reward_text->text == "WATCH VIDEO" && cash) {
        const std::string amount =
            "$" + group_thousands(*cash, group_separator(engine::Application::system_language()));
        reward_text->text = run_time_text("GET FREE #", {amount});
        if (reward_text2) reward_text2->text = run_time_text("GET #", {amount});
    } else {
        reward_text->text = "WATCH VIDEO";
        if (reward_text2) reward_text2->text = "WATCH VIDEO";
    }
}

}  // namespace game
