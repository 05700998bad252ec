// Saying no: a press that cannot do what its control offers shakes that control and shows why on the
// garage's RefusalNote; the browsing arrows are drawn disabled at either end instead (browse_choices).
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "game/ads/ad_manager.h"
#include "game/car/car.h"
#include "game/garage/garage_support.h"
#include "game/garage/main_menu.h"
#include "game/garage/refusal_note.h"

namespace game {

void main_menu::refuse(const std::string& control, const std::string& text) {
    engine::log_line("refused: ", text);
    if (refusal_note) refusal_note->say(text, engine::find_object(control));
    Tone1();
}

void main_menu::refuse_cash(const std::string& control, int price_needed) {
    const long long cash = garage::store().GetInt("Cash");
    refuse(control,
           refusal_text("not enough cash: # more", {cash_text(static_cast<long long>(price_needed) - cash)}));
}

bool main_menu::refuse_without_video(const std::string& control) {
    if (grants_at_once() || (ads_manager && ads_manager->video_available())) return false;
    refuse(control, refusal_text("no video right now: try again later"));
    return true;
}

int main_menu::browse_choices() const {
    const game::car* c = stand_car();
    if (GarageBool) return static_cast<int>(cars.size());
    if (!c) return 0;
    if (SelectMode) return part_choices();
    if (RimsMode) return c->F ? std::max(0, c->F->transform().child_count() - 1) : 0;
    if (DecalsMode) return static_cast<int>(c->decals.size());
    return 0;
}

}  // namespace game
