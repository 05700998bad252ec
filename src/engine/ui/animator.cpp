/*
 * Runs one current state at a time and writes its tweened values onto game objects. Each update()
 * first offers the transitions a chance to switch state; if none does, it advances time_, handles
 * the end of the state and applies the tweens. All ways into a state go through enter(), which
 * resets time_ before calling on_enter. Integers and triggers are only stored by their setters and
 * read at the next update(). The static functions at the end build ready-made tweens for common
 * properties.
 */
#include "engine/ui/animator.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

float eased(float t, Ease ease) {
    switch (ease) {
        case Ease::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case Ease::EaseInOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::Linear:
            break;
    }
    return t;
}

AnimatorTween make(std::string target, float from, float to, float start, float duration, Ease ease,
                   std::function<void(GameObject&, float)> apply) {
    return {std::move(target), std::move(apply), from, to, start, duration, ease};
}

}  // namespace

void Animator::add_state(AnimatorState state) {
    if (default_state_.empty()) default_state_ = state.name;
    const std::string name = state.name;
    // A state added under a name already in use replaces the earlier one.
    states_[name] = std::move(state);
}

void Animator::add_transition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
}

void Animator::play(const std::string& name) {
    if (!has_state(name)) {
        log_line("Animator ", game_object().name(), ": no state ", name);
        return;
    }
    enter(name);
}

void Animator::set_integer(const std::string& name, int value) {
    integers_[name] = value;
}
int Animator::get_integer(const std::string& name) const {
    auto it = integers_.find(name);
    // An integer never set reads as 0, so a transition that wants 0 matches from the beginning.
    return it == integers_.end() ? 0 : it->second;
}
void Animator::set_trigger(const std::string& name) {
    triggers_[name] = true;
}
void Animator::reset_trigger(const std::string& name) {
    triggers_.erase(name);
}
bool Animator::is_trigger_set(const std::string& name) const {
    return triggers_.count(name) > 0;
}

void Animator::start() {
    // A state chosen by play() before the start is left running.
    if (current_.empty() && has_state(default_state_)) enter(default_state_);
}

void Animator::enter(const std::string& name) {
    current_ = name;
    time_ = 0;
    const AnimatorState& s = states_.at(name);
    if (s.on_enter) s.on_enter(game_object());
    // Applied at time 0 so that tweens starting at once show their first value in this frame, not
    // the next.
    apply_tweens();
}

void Animator::apply_tweens() const {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    for (const AnimatorTween& tw : it->second.tweens) {
        // Until its start a tween leaves the property alone. After its end it keeps writing `to`,
        // since progress is clamped at 1.
        if (time_ < tw.start || !tw.apply) continue;
        // With start 0.2, duration 0.5 and time 0.45, progress is 0.5. A zero duration counts as
        // finished, which also avoids dividing by zero.
        const float t = tw.duration > 0 ? clamp01((time_ - tw.start) / tw.duration) : 1.f;
        GameObject* target = &game_object();
        if (!tw.target.empty()) {
            Transform* found = transform().find(tw.target);
            if (!found) continue;
            target = &found->game_object();
        }
        // Tweens run in list order, so of two that write the same property the later one wins.
        tw.apply(*target, tw.from + (tw.to - tw.from) * eased(t, tw.ease));
    }
}

// The first transition in the order added that passes every test is taken, at most one per call.
// When both a trigger and a parameter are named, both must hold.
bool Animator::take_transition() {
    for (const AnimatorTransition& tr : transitions_) {
        if (!tr.from.empty() && tr.from != current_) continue;
        // A parameter alone would restart its target every frame; a trigger may restart it.
        if (tr.from.empty() && tr.to == current_ && tr.trigger.empty()) continue;
        if (!tr.trigger.empty() && !is_trigger_set(tr.trigger)) continue;
        if (!tr.parameter.empty() && get_integer(tr.parameter) != tr.equals) continue;
        // A transition without any condition is never taken here; a timed move belongs in the
        // state's `next`.
        if (tr.trigger.empty() && tr.parameter.empty()) continue;
        if (!has_state(tr.to)) continue;
        // Used up only once the target is known to exist, and before enter(), so a trigger set
        // again by on_enter survives.
        if (!tr.trigger.empty()) reset_trigger(tr.trigger);
        enter(tr.to);
        return true;
    }
    return false;
}

void Animator::update() {
    // Covers a default state that was added only after start() ran.
    if (current_.empty() && has_state(default_state_)) enter(default_state_);
    // The new state has just been applied at time 0, and this frame's delta is not added to it.
    if (take_transition()) return;
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    const AnimatorState& s = it->second;
    time_ += Engine::get().time().delta_time * speed;
    if (time_ >= s.length) {
        if (s.loop && s.length > 0) {
            // The remainder keeps the loop in step: length 1 and time 1.05 continue at 0.05. The
            // length test above keeps zero out of fmod.
            time_ = std::fmod(time_, s.length);
        } else if (!s.next.empty() && has_state(s.next)) {
            // The overshoot carries into the next state: length 0.5 and time 0.53 start it at
            // 0.03. It is put back after enter(), which resets time_ to 0.
            const float over = time_ - s.length;
            time_ = s.length;
            apply_tweens();  // finish this state's tweens before moving on
            const std::string next = s.next;
            enter(next);
            time_ = over;
            apply_tweens();
            return;
        } else {
            // Holding pins time_ at the end, while the state stays current and transitions can
            // still leave it.
            time_ = s.length;
        }
    }
    apply_tweens();
}

AnimatorTween Animator::alpha(std::string target, float from, float to, float start, float duration,
                              Ease ease) {
    return make(std::move(target), from, to, start, duration, ease, [](GameObject& g, float v) {
        // A target without a CanvasGroup is left unchanged; the anchored tweens treat a missing
        // RectTransform the same way.
        if (auto* group = g.get_component<CanvasGroup>()) group->alpha = v;
    });
}
AnimatorTween Animator::scale(std::string target, float from, float to, float start, float duration,
                              Ease ease) {
    return make(std::move(target), from, to, start, duration, ease, [](GameObject& g, float v) {
        g.transform().set_local_scale({v, v, g.transform().local_scale().z});
    });
}
AnimatorTween Animator::anchored_x(std::string target, float from, float to, float start, float duration,
                                   Ease ease) {
    return make(std::move(target), from, to, start, duration, ease, [](GameObject& g, float v) {
        if (auto* rt = g.get_component<RectTransform>()) rt->anchored_position.x = v;
    });
}
AnimatorTween Animator::anchored_y(std::string target, float from, float to, float start, float duration,
                                   Ease ease) {
    return make(std::move(target), from, to, start, duration, ease, [](GameObject& g, float v) {
        if (auto* rt = g.get_component<RectTransform>()) rt->anchored_position.y = v;
    });
}
AnimatorTween Animator::rotation(std::string target, float from, float to, float start, float duration,
                                 Ease ease) {
    return make(std::move(target), from, to, start, duration, ease,
                [](GameObject& g, float v) { g.transform().set_local_rotation(v); });
}

}  // namespace engine
