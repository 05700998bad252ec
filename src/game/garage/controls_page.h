#pragma once
// The settings' Controls page ("GoControls" on the settings screen): one row per race action with its
// key ("BindKey gas") and its controller button ("BindPad gas"). Pressing one waits for the next key or
// button and binds it (Esc cancels a wait; it cannot be bound). While it waits the focus navigation
// stands aside, so the arrows, Enter and A can be bound too. Back closes the page.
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

  private:
    void stop_waiting();
    std::optional<RaceAction> waiting_;
    bool waiting_for_key_ = false;
    uint64_t asked_frame_ = 0;
};

}  // namespace game
