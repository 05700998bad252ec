#pragma once
// Finding a scene control by the names automation scripts use ("GasButton", "Night City/Level 3"), and
// reading what a player sees of it. Shared by the script commands and the web page's query hook.
#include <optional>
#include <string>

#include "engine/render/painter.h"

namespace engine {
class GameObject;
}

namespace app {

/// A name, or the last names of a path joined by "/". Several matches mean the one active in the
/// hierarchy. Throws ScriptError when none matches or the name is ambiguous.
engine::GameObject& resolve(const std::string& name);

/// Active in the hierarchy and, on a canvas, not faded out by canvas groups.
bool is_shown(const engine::GameObject& obj);

/// The text of the object's Text or InputField, or of the first Text below it; throws ScriptError
/// when there is none.
std::string text_of(const engine::GameObject& obj, const std::string& name);

/// What the web page's query hook reports of a control.
struct ControlView {
    engine::RectF output_rect;  ///< axis-aligned bounds in output (drawable) pixels, y down
    bool on_canvas = false;
    std::string text;  ///< empty when it has none
    bool shown = false;
};

/// The control's view, or nothing (with the reason in `why`) when the name finds no single object.
std::optional<ControlView> view_control(const std::string& name, std::string& why);

}  // namespace app
