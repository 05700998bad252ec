// Control lookup by name for the script commands and the web page's query hook.
#include "app/control_lookup.h"

#include <algorithm>
#include <cmath>

#include "app/script_runner.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_geometry.h"

namespace app {
namespace {

using engine::GameObject;

// Walks from the object to its root, putting each parent's name in front, so two objects of the
// same name can be told apart in resolve's error: "Canvas/Panel/Button".
std::string path_of(const GameObject& obj) {
    std::string path = obj.name();
    for (const GameObject* p = obj.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Empty pieces are dropped: "/Night City//Level 3/" gives {"Night City", "Level 3"}, while "" and
// "/" give an empty list, which resolve refuses.
std::vector<std::string> split_path(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Compares from the last part upwards, one ancestor per part, so "Level 3" matches at any depth
// but "Night City/Level 3" needs that direct parent. Running out of ancestors is a mismatch. An
// empty list would match every object, so callers must rule it out first.
bool ends_with_path(const GameObject& obj, const std::vector<std::string>& parts) {
    const GameObject* at = &obj;
    for (size_t i = parts.size(); i-- > 0; at = at->parent())
        if (!at || at->name() != parts[i]) return false;
    return true;
}

}  // namespace

// A name, or the last names of a path. Several matches mean the one active in the hierarchy; several
// active ones (or several hidden ones and no active one) are ambiguous.
GameObject& resolve(const std::string& name) {
    const auto parts = split_path(name);
    if (parts.empty()) throw ScriptError("a control name is needed");
    std::vector<GameObject*> matches, active;
    for (GameObject* o : engine::Engine::get().all_objects(true)) {
        // An object waiting to be destroyed must not count, or it would make the name of its
        // replacement ambiguous.
        if (o->destroy_pending() || !ends_with_path(*o, parts)) continue;
        matches.push_back(o);
        if (o->active_in_hierarchy()) active.push_back(o);
    }
    if (matches.empty()) throw ScriptError("no object named " + name);
    const auto& pick = active.empty() ? matches : active;
    if (pick.size() > 1)
        throw ScriptError(name + " is ambiguous: " + path_of(*pick[0]) + ", " + path_of(*pick[1]));
    return *pick.front();
}

// An alpha below 1/255 draws nothing.
bool is_shown(const GameObject& obj) {
    if (!obj.active_in_hierarchy()) return false;
    // Without a canvas layout there is no fading to judge, so being active is enough.
    if (!engine::layout_of(obj).ok) return true;
    const GameObject* root = nullptr;
    float alpha = 1;
    for (const GameObject* g = &obj; g; g = g->parent()) {
        // Overwritten on the way up, so it ends as the outermost Canvas, whose enabled flag
        // decides below.
        if (g->get_component<engine::Canvas>()) root = g;
        // Group alphas multiply: two nested groups at 0.05 give 0.0025, or 0.64 of 255, which is
        // hidden, though either alone would show.
        for (auto* group : g->get_components<engine::CanvasGroup>())
            if (group->enabled()) alpha *= group->alpha;
    }
    if (root && !root->get_component<engine::Canvas>()->enabled()) return false;
    return alpha * 255 >= 1;
}

// The object's own text wins over a child's, so the search below it serves controls such as
// buttons whose label is a child. `name` is used only in the error.
std::string text_of(const GameObject& obj, const std::string& name) {
    if (auto* t = obj.get_component<engine::Text>()) return t->text;
    if (auto* f = obj.get_component<engine::InputField>()) return f->text();
    if (auto* t = const_cast<GameObject&>(obj).get_component_in_children<engine::Text>(true)) return t->text;
    throw ScriptError(name + " has no text");
}

std::optional<ControlView> view_control(const std::string& name, std::string& why) {
    try {
        const GameObject& obj = resolve(name);
        ControlView view;
        view.shown = is_shown(obj);
        // A control without text is still a valid answer, so this error is swallowed and must not
        // reach the outer catch.
        try {
            view.text = text_of(obj, name);
        } catch (const ScriptError&) {
        }
        const engine::ObjectLayout l = engine::layout_of(obj);
        if (l.ok) {
            const engine::RectF canvas = engine::bounds(l.layout.to_canvas, l.layout.rect);
            const engine::Vec2 a = engine::Canvas::to_output({canvas.x, canvas.y});
            const engine::Vec2 b = engine::Canvas::to_output({canvas.x + canvas.w, canvas.y + canvas.h});
            // The two converted corners may swap order on either axis, so the smaller one is the
            // origin and the size is a distance: y values 500 and 420 give y 420, height 80.
            view.output_rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                std::abs(b.y - a.y)};
            view.on_canvas = true;
        }
        return view;
    } catch (const ScriptError& e) {
        why = e.what();
        return std::nullopt;
    }
}

}  // namespace app
