// The automation commands that drive the UI: the pointer and keys go through the scripted input
// backend and real frames, so the event system's hit test decides what they reach.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "app/control_lookup.h"
#include "app/game_app.h"
#include "app/script_runner.h"
#include "engine/core/engine.h"
#include "engine/core/float_text.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/application.h"
#include "engine/ui/ui.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Vec2;
using Lines = std::vector<std::string>;
// The one-line answer of a command that has done its work and has nothing to report.
const Lines kOk{"ok"};

// Refuses infinities and NaN as well as unreadable text, because the result goes straight into
// pointer coordinates and slider comparisons.
float parse_number(const std::string& s) {
    float v = 0;
    if (!engine::parse_float(s, v) || !std::isfinite(v)) throw ScriptError("not a number: " + s);
    return v;
}

// A drag longer than a minute of frames is no gesture a player makes; a larger N would only hang the run.
constexpr int kMaxDragFrames = 3600;

// The whole word has to be the number: "12x" stops the parse at x, so end falls short and it is
// refused, as are an empty word, 0 and 3601. With N of 0 a drag would press and release without
// moving.
int parse_drag_frames(const std::string& s) {
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size() || n < 1 || n > kMaxDragFrames)
        throw ScriptError("drag needs N of 1 to " + std::to_string(kMaxDragFrames) + " frames, not " + s);
    return n;
}

// Joins words[from] up to but not including words[to] with single spaces. Equal bounds give an
// empty string, which is how `type NAME` without a text types nothing.
std::string join(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out += (i > from ? " " : "") + words[i];
    return out;
}

// Climbs the parent chain starting at obj itself, so an object counts as inside itself and a label
// counts as inside the button that holds it.
bool is_inside(const GameObject& obj, const GameObject& ancestor) {
    for (const GameObject* g = &obj; g; g = g->parent())
        if (g == &ancestor) return true;
    return false;
}

// Matches by address. The result points into `nodes` and is good only as long as that vector is;
// null means the object was not among the collected nodes.
const engine::UiNode* node_of(const std::vector<engine::UiNode>& nodes, const GameObject& obj) {
    for (const engine::UiNode& n : nodes)
        if (n.object == &obj) return &n;
    return nullptr;
}

class UiDriver {
  public:
    explicit UiDriver(engine::Engine& e) : engine_(e) {}

    void frame() { engine_.frame(engine::Application::headless_frame_seconds()); }

    /// The centre of an object's rect in canvas reference units.
    static Vec2 centre(const GameObject& obj) {
        const engine::ObjectLayout l = engine::layout_of(obj);
        return l.layout.to_canvas.apply(engine::centre_of(l.layout.rect));
    }

    /// Fails with the reason when a press at `point` would not reach `target`.
    static void check_reachable(const GameObject& target, Vec2 point, const std::string& name) {
        // The checks go from the plainest reason to the subtlest, so the script's error names the
        // first cause and not a consequence, such as a miss by the raycast for an object that is
        // merely hidden.
        if (!target.active_in_hierarchy()) throw ScriptError(name + " is hidden");
        if (!engine::layout_of(target).ok) throw ScriptError(name + " is not on a canvas");
        const auto nodes = engine::collect_ui_nodes();
        const engine::UiNode* own = node_of(nodes, target);
        if (!own) throw ScriptError(name + " is hidden");
        const Vec2 size = engine::Canvas::reference_size();
        // The far edges are exclusive: x equal to the canvas width is already off screen.
        if (point.x < 0 || point.y < 0 || point.x >= size.x || point.y >= size.y)
            throw ScriptError(name + " is off screen");
        const engine::RaycastHit hit = engine::EventSystem::raycast(nodes, point);
        if (!hit) throw ScriptError(name + " does not take the pointer");
        // The hit counts when it lands on the target or a descendant, or when the control it leads
        // to is the target's own. The test of own->selectable keeps two null controls from passing
        // as a match.
        const bool reached =
            is_inside(*hit.object, target) || (own->selectable && hit.control == own->selectable);
        if (!reached)
            throw ScriptError(name + " is covered by " +
                              (hit.control ? hit.control->game_object().name() : hit.object->name()));
        // A hit without a control passes here; only a control can be switched off.
        if (hit.control && !hit.control_interactable) throw ScriptError(name + " is not interactable");
    }

    // Press and release each get a frame of their own, so the event system sees the finger down
    // before it sees it lifted. Nothing is checked for reach here: named commands do that first,
    // and `touch` goes without.
    void tap_at(Vec2 canvas_point) {
        const Vec2 at = engine::Canvas::to_output(canvas_point);
        const int finger = input_.press(at);
        frame();
        input_.release(finger, at);
        frame();
    }

    // Leaves the finger down and remembers it under the target. Holding the same target twice
    // makes two entries, and each release lifts the older one first.
    void hold(GameObject& target, Vec2 canvas_point) {
        const Vec2 at = engine::Canvas::to_output(canvas_point);
        held_.push_back({engine::Ref<GameObject>(&target), input_.press(at), at});
        frame();
    }

    bool release(GameObject& target) {
        for (auto it = held_.begin(); it != held_.end(); ++it)
            if (it->object.get() == &target) {
                // Copied before the erase, which invalidates the iterator, since the finger and
                // its point are still needed for the release.
                const Held h = *it;
                held_.erase(it);
                input_.release(h.finger, h.at);
                frame();
                return true;
            }
        return false;
    }

    // Runs steps + 2 frames: one for the press, one for each move and one for the release at the
    // last point.
    void drag(Vec2 from, Vec2 by, int steps) {
        const Vec2 start = engine::Canvas::to_output(from);
        const int finger = input_.press(start);
        frame();
        Vec2 at = start;
        for (int i = 1; i <= steps; ++i) {
            // Each point is worked out from the start, not from the previous one, so rounding does
            // not add up and the last step lands on from + by. A move of 120 in 4 steps visits 30,
            // 60, 90 and 120.
            at = engine::Canvas::to_output(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            input_.move(finger, at);
            frame();
        }
        input_.release(finger, at);
        frame();
    }

    // An unknown name returns before a frame is run. A known key is down for one frame and up for
    // the next.
    bool key(const std::string& name) {
        if (!input_.key(name, true)) return false;
        frame();
        input_.key(name, false);
        frame();
        return true;
    }

    /// Presses (`down`) or lets go of a key and runs one frame; it stays as left until the next change.
    bool set_key(const std::string& name, bool down) {
        if (!input_.key(name, down)) return false;
        frame();
        return true;
    }

    // The whole text arrives in a single frame and goes to whatever has the focus, so the caller
    // has to focus the field first.
    void type(const std::string& text) {
        input_.type(text);
        frame();
    }

  private:
    struct Held {
        engine::Ref<GameObject> object;
        int finger;
        // In output coordinates, already converted from canvas units, so the release happens
        // exactly where the press did.
        Vec2 at;
    };
    // Held by reference: the engine has to outlive the commands that share this driver.
    engine::Engine& engine_;
    engine::ScriptedInput input_;
    std::vector<Held> held_;
};

}  // namespace

namespace {

// The pointer on a control or a place: tap, hold and release, touch, drag.
void add_pointer_commands(ScriptRunner& runner, const std::shared_ptr<UiDriver>& ui) {
    runner.add("tap", [ui](const ScriptCommand& c) {
        GameObject& target = resolve(c.rest);
        const Vec2 at = UiDriver::centre(target);
        UiDriver::check_reachable(target, at, c.rest);
        ui->tap_at(at);
        return kOk;
    });
    runner.add("hold", [ui](const ScriptCommand& c) {
        GameObject& target = resolve(c.rest);
        const Vec2 at = UiDriver::centre(target);
        UiDriver::check_reachable(target, at, c.rest);
        ui->hold(target, at);
        return kOk;
    });
    runner.add("release", [ui](const ScriptCommand& c) {
        if (!ui->release(resolve(c.rest))) throw ScriptError(c.rest + " is not held");
        return kOk;
    });
    runner.add("touch", [ui](const ScriptCommand& c) {
        if (c.args.size() == 2) {
            ui->tap_at({parse_number(c.args[0]), parse_number(c.args[1])});
            return kOk;
        }
        // touch NAME DX DY: that far from the centre of NAME's rect (a finger beside a control)
        if (c.args.size() < 3) throw ScriptError("touch X Y | touch NAME DX DY");
        GameObject& target = resolve(join(c.args, 0, c.args.size() - 2));
        const Vec2 by{parse_number(c.args[c.args.size() - 2]), parse_number(c.args.back())};
        ui->tap_at(UiDriver::centre(target) + by);
        return kOk;
    });
    runner.add("drag", [ui](const ScriptCommand& c) {
        if (c.args.size() != 5) throw ScriptError("drag X Y DX DY N");
        const int n = parse_drag_frames(c.args[4]);
        ui->drag({parse_number(c.args[0]), parse_number(c.args[1])},
                 {parse_number(c.args[2]), parse_number(c.args[3])}, n);
        return kOk;
    });
}

// The widgets that take a value: a slider set, a field typed into, keys pressed or held.
void add_widget_commands(ScriptRunner& runner, const std::shared_ptr<UiDriver>& ui) {
    runner.add("slide", [ui](const ScriptCommand& c) {
        if (c.args.size() < 2) throw ScriptError("slide NAME VALUE");
        const std::string name = join(c.args, 0, c.args.size() - 1);
        const float v = parse_number(c.args.back());
        GameObject& target = resolve(name);
        auto* slider = target.get_component<engine::Slider>();
        if (!slider) throw ScriptError(name + " is not a slider");
        const Vec2 at = slider->point_for(v);
        UiDriver::check_reachable(target, at, name);
        float expected = std::clamp(v, slider->min_value(), slider->max_value());
        if (slider->whole_numbers()) expected = std::round(expected);
        if (slider->value_at(at) != expected)
            throw ScriptError(name + " cannot be set to " + c.args.back() + ": its steps are " +
                              shortest_float(slider->pointer_resolution()));
        ui->tap_at(at);
        return kOk;
    });
    runner.add("type", [ui](const ScriptCommand& c) {
        if (c.args.empty()) throw ScriptError("type NAME TEXT");
        const std::string& name = c.args[0];
        GameObject& target = resolve(name);
        auto* field = target.get_component<engine::InputField>();
        if (!field) throw ScriptError(name + " is not an input field");
        const Vec2 at = UiDriver::centre(target);
        UiDriver::check_reachable(target, at, name);
        ui->tap_at(at);
        if (!field->is_focused()) throw ScriptError(name + " did not take the focus");
        ui->type(join(c.args, 1, c.args.size()));
        ui->key("Return");
        return kOk;
    });
    runner.add("key", [ui](const ScriptCommand& c) {
        if (c.rest.empty()) throw ScriptError("key NAME");
        // `key hold NAME` / `key release NAME` keep a key down across commands (a race's gas).
        if (c.args.size() > 1 && (c.args[0] == "hold" || c.args[0] == "release")) {
            const std::string name = join(c.args, 1, c.args.size());
            if (!ui->set_key(name, c.args[0] == "hold")) throw ScriptError("unknown key " + name);
            return kOk;
        }
        if (!ui->key(c.rest)) throw ScriptError("unknown key " + c.rest);
        return kOk;
    });
}

// What a control says and whether it is shown.
void add_reading_commands(ScriptRunner& runner) {
    runner.add("text", [](const ScriptCommand& c) {
        return Lines{c.rest + ": " + text_of(resolve(c.rest), c.rest)};
    });
    runner.add("shown", [](const ScriptCommand& c) {
        return Lines{c.rest + (is_shown(resolve(c.rest)) ? " shown" : " hidden")};
    });
}

}  // namespace

void add_ui_commands(ScriptRunner& runner, engine::Engine& e) {
    auto ui = std::make_shared<UiDriver>(e);
    add_pointer_commands(runner, ui);
    add_widget_commands(runner, ui);
    add_reading_commands(runner);
}

}  // namespace app
