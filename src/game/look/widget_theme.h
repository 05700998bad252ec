#pragma once
// The palette on the engine's widgets. The engine draws sliders, text fields and the focus ring in
// neutral greys; every builder that makes one of the game's passes it through themed(), and the scene
// registry colours the focus ring and sets the minimum touch size once for the program.
namespace engine {
class InputField;
class Slider;
}  // namespace engine

namespace game::look {

/// An edge-coloured track, the accent fill and a white handle. Returns the slider for chaining.
engine::Slider& themed(engine::Slider& slider);
/// White text and muted placeholder on a panel with an edge that turns accent when focused.
engine::InputField& themed(engine::InputField& field);
/// The focus ring of keyboard and controller play in cyan.
void theme_focus_ring();
/// Every control takes presses over at least kMinTouchSize × kMinTouchSize: a finger that lands just
/// beside a small button (the tuning row, a stage) still presses it.
void theme_touch_targets();
inline constexpr float kMinTouchSize = 120;

}  // namespace game::look
