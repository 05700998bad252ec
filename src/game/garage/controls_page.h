#pragma once
// The settings' Controls page ("GoControls" on the settings screen): one row per race action with its
// key ("BindKey gas") and its controller button ("BindPad gas"). Pressing one waits for the next key or
// button and binds it (Esc cancels a wait; it cannot be bound). A wait also ends by itself after
// kWaitSeconds, counted down on the box, so a player with only a controller, whose every button is
// bindable, can leave it too. While it waits the focus navigation stands aside, so the arrows, Enter and
// A can be bound too. Back closes the page.
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/shell/store/control_bindings.h"

namespace game {

class controls_page : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ControlsPage;
    /// The captions, by action (gas, shift up, shift down, nitrous).
    engine::Ref<engine::Text> key_labels[4], pad_labels[4];

    void GoControls();
    void CloseControls();
    void BindKey(RaceAction action);
    void BindPad(RaceAction action);
    void ResetBindings();

    void update() override;
    void on_disable() override;
    /// Shows the stored bindings on the page.
    void refresh();
    bool waiting() const { return waiting_.has_value(); }

    /// How long a box waits for a key or button before it gives up and keeps the binding.
    static constexpr double kWaitSeconds = 5;

  private:
    void start_waiting(RaceAction action, bool for_key);
    void show_countdown();
    void stop_waiting();
    std::optional<RaceAction> waiting_;
    bool waiting_for_key_ = false;
    uint64_t asked_frame_ = 0;
    double asked_at_ = 0;  // unscaled seconds
};

}  // namespace game
