#pragma once
// What a screen grants when a rewarded video it asked for pays out. The asking screen hands its grants
// to the advert dispatcher (ad_manager::hand_*), which keeps each with a handle on the screen's
// component and calls it only while that component is alive, active and enabled: a screen that has
// gone grants nothing, and the dispatcher names no screen.
#include <functional>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

/// One screen's grant: what to call, and the component it belongs to.
class HandedGrant {
  public:
    void hand(engine::Component& owner, std::function<void()> grant) {
        owner_ = &owner;
        grant_ = std::move(grant);
    }
    /// The owner is alive, its object active and the component enabled (as a lookup by type finds it).
    bool present() const {
        return owner_ && owner_->enabled() && owner_->game_object().active_in_hierarchy();
    }
    /// Calls the grant while its owner is present.
    void operator()() const {
        if (present() && grant_) grant_();
    }

  private:
    engine::Ref<engine::Component> owner_;
    std::function<void()> grant_;
};

/// The garage's videos, handed together by the garage's controller: coins ("MAIN_MENU_COIN"),
/// experience ("MAIN_MENU_XP"), the pending engine part ("PENDING_PART") and a step towards the car
/// paid for by adverts ("PAY_FOR_CAR"); with the cash the coin grant pays, which the offers name.
struct GarageAdvertGrants {
    std::function<void()> cash, xp, pending_part, pay_for_car;
    std::function<int()> cash_prize;
};

}  // namespace game
