#include "game/garage/controls_page.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/game_controllers.h"
#include "engine/input/input.h"
#include "engine/ui/focus_navigation.h"
#include "game/shell/store/plain_prefs.h"

namespace game {
namespace {

int index_of(RaceAction a) {
    return static_cast<int>(a);
}

// The key pressed this frame, if any (checked in the ranges of numbers keyboards send).
engine::Key key_pressed() {
    const auto first_down = [](std::int32_t from, std::int32_t to) {
        for (std::int32_t n = from; n <= to; ++n)
            if (engine::Input::key_down(engine::key_of_number(n))) return engine::key_of_number(n);
        return engine::Key::Unknown;
    };
    const engine::Key typing = first_down(engine::key_number(engine::Key::Backspace), 126);
    if (typing != engine::Key::Unknown) return typing;
    return first_down(engine::key_number(engine::Key::CapsLock), engine::key_number(engine::Key::RightGui));
}

int pad_pressed() {
    for (int b = 0; b <= engine::kPadDpadRight; ++b)
        if (engine::GameControllers::down(b)) return b;
    for (int t : {engine::kPadLeftTrigger, engine::kPadRightTrigger})
        if (engine::GameControllers::down(t)) return t;
    return -1;
}

}  // namespace

void controls_page::GoControls() {
    refresh();
    if (ControlsPage) ControlsPage->set_active(true);
}

void controls_page::CloseControls() {
    // During a wait the first call only cancels it; a second one closes the page.
    if (waiting_) {
        stop_waiting();
        refresh();
        return;
    }
    if (ControlsPage) ControlsPage->set_active(false);
}

void controls_page::refresh() {
    for (RaceAction a : kRaceActions) {
        const Binding b = binding(a);
        if (auto& t = key_labels[index_of(a)]) t->text = key_caption(b.key);
        if (auto& t = pad_labels[index_of(a)]) t->text = engine::GameControllers::caption(b.pad);
    }
}

void controls_page::BindKey(RaceAction a) {
    start_waiting(a, true);
}

void controls_page::BindPad(RaceAction a) {
    start_waiting(a, false);
}

void controls_page::start_waiting(RaceAction a, bool for_key) {
    refresh();
    waiting_ = a;
    waiting_for_key_ = for_key;
    const engine::Time& time = engine::Engine::get().time();
    asked_frame_ = time.frame_count;
    asked_at_ = time.unscaled_time;
    show_countdown();
    engine::FocusNavigator::instance().set_suspended(true);
}

// "PRESS A KEY 5" down to "PRESS A KEY 1": the whole seconds left, rounded up.
void controls_page::show_countdown() {
    if (!waiting_) return;
    const double left = kWaitSeconds - (engine::Engine::get().time().unscaled_time - asked_at_);
    const std::string caption = std::string(waiting_for_key_ ? "PRESS A KEY " : "PRESS A BUTTON ") +
                                std::to_string(std::max(1, static_cast<int>(std::ceil(left))));
    auto& label = waiting_for_key_ ? key_labels[index_of(*waiting_)] : pad_labels[index_of(*waiting_)];
    if (label && label->text != caption) label->text = caption;
}

void controls_page::ResetBindings() {
    PlainPrefs& prefs = PlainPrefs::instance();
    for (RaceAction a : kRaceActions)
        for (const char* kind : {"key", "pad"})
            prefs.DeleteKey(std::string("bind_") + action_name(a) + "_" + kind);
    refresh();
}

void controls_page::update() {
    if (!waiting_) return;
    // Only a press after the frame that asked: the Enter or A that asked is not the answer.
    if (engine::Engine::get().time().frame_count <= asked_frame_) return;
    const bool timed_out = engine::Engine::get().time().unscaled_time - asked_at_ >= kWaitSeconds;
    if (engine::Input::key_down(engine::Key::Escape) || timed_out) {
        stop_waiting();
        refresh();
        return;
    }
    if (waiting_for_key_) {
        if (const engine::Key k = key_pressed(); k != engine::Key::Unknown) {
            set_key_binding(*waiting_, k);
            stop_waiting();
            refresh();
        }
    } else if (const int b = pad_pressed(); b >= 0) {
        set_pad_binding(*waiting_, b);
        stop_waiting();
        refresh();
    }
    show_countdown();
}

void controls_page::on_disable() {
    // Without this, a page disabled during a wait would leave focus navigation suspended.
    if (waiting_) stop_waiting();
}

void controls_page::stop_waiting() {
    waiting_.reset();
    engine::FocusNavigator::instance().set_suspended(false);
}

}  // namespace game
