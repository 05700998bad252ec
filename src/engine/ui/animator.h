#pragma once
// Animator: a small state machine of timed states. A state lasts `length` seconds of game time,
// tweens properties of its object or of children found by path while it runs, may call a function
// when entered, and then loops, moves on to `next`, or holds its last frame. Transitions leave a state
// (or any state, from = "") when a trigger is set and/or an integer parameter equals a value; a
// trigger stays set until a transition uses it or it is reset. An any-state transition with a trigger
// restarts its target when already there; one on a parameter alone does not. play(name) jumps to a state at
// once (and restarts it when it is already playing). Enough for badge pops and a carousel.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class GameObject;

enum class Ease { Linear, EaseOut, EaseInOut };

struct AnimatorTween {
    std::string target;  ///< child path from the animator's object; empty: the object itself
    std::function<void(GameObject&, float)> apply;  ///< sets the property to a value
    float from = 0, to = 1;
    float start = 0;     ///< seconds into the state
    float duration = 0;  ///< seconds; 0 jumps to `to` at `start`
    Ease ease = Ease::Linear;
};

struct AnimatorState {
    std::string name;
    float length = 0;  ///< seconds; 0 ends at once
    bool loop = false;
    std::string next;  ///< state entered when it ends ("" holds the last frame)
    std::vector<AnimatorTween> tweens;
    std::function<void(GameObject&)> on_enter;
};

struct AnimatorTransition {
    std::string from;  ///< state name, or "" for any state
    std::string to;
    std::string trigger;    ///< needed trigger, or "" for none
    std::string parameter;  ///< integer parameter that must equal `equals`, or "" for none
    int equals = 0;
};

class Animator : public Component {
  public:
    float speed = 1;

    void add_state(AnimatorState state);
    void add_transition(AnimatorTransition transition);
    /// The state entered when the object starts (the first state added, unless set).
    void set_default_state(const std::string& name) { default_state_ = name; }
    bool has_state(const std::string& name) const { return states_.count(name) > 0; }

    /// Enters the state now, from its start. An unknown name is logged and ignored.
    void play(const std::string& name);
    void set_integer(const std::string& name, int value);
    int get_integer(const std::string& name) const;
    void set_trigger(const std::string& name);
    void reset_trigger(const std::string& name);
    bool is_trigger_set(const std::string& name) const;

    const std::string& current_state() const { return current_; }
    /// Seconds spent in the current state.
    float state_time() const { return time_; }

    void start() override;
    void update() override;

    /// Tweens of common properties (reference units, degrees counter-clockwise).
    static AnimatorTween alpha(std::string target, float from, float to, float start, float duration,
                               Ease ease = Ease::Linear);  ///< the target's CanvasGroup alpha
    static AnimatorTween scale(std::string target, float from, float to, float start, float duration,
                               Ease ease = Ease::Linear);  ///< uniform x/y scale of the transform
    static AnimatorTween anchored_x(std::string target, float from, float to, float start, float duration,
                                    Ease ease = Ease::Linear);
    static AnimatorTween anchored_y(std::string target, float from, float to, float start, float duration,
                                    Ease ease = Ease::Linear);
    static AnimatorTween rotation(std::string target, float from, float to, float start, float duration,
                                  Ease ease = Ease::Linear);

  private:
    void enter(const std::string& name);
    void apply_tweens() const;
    bool take_transition();
    std::map<std::string, AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, int> integers_;
    std::map<std::string, bool> triggers_;
    std::string default_state_;
    std::string current_;
    float time_ = 0;
};

}  // namespace engine
