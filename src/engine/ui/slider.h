#pragma once
// Slider: a value between min and max picked along a horizontal track (12 units high) with a round
// handle (56 units across); the track runs inside the rect, inset by the handle's radius at both ends.
// A press on the slider moves the handle under the pointer and dragging moves it along. Values are
// clamped to the range and, with whole_numbers, rounded. A value picked by the pointer is rounded to
// the slider's pointer resolution: 1 with whole numbers, else the power of ten at or below the range
// that one reference unit of track covers (0.001 for 0..1 over 600 units), so dragged values read
// cleanly. on_value_changed fires when the value changes, from the pointer or set_value.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Selectable {
  public:
    UiEvent<float> on_value_changed;
    // Neutral greys and a white handle; a game gives its sliders its own colours.
    Color track_color{0.3f, 0.3f, 0.3f, 1};
    Color fill_color{0.75f, 0.75f, 0.75f, 1};
    Color handle_color{1, 1, 1, 1};
    float track_height = 12;  ///< reference units
    float handle_size = 56;   ///< reference units

    float value() const { return value_; }
    /// Clamps (and rounds for whole numbers); fires on_value_changed when the value changes.
    void set_value(float v);
    void set_value_without_notify(float v);
    float min_value() const { return min_; }
    float max_value() const { return max_; }
    bool whole_numbers() const { return whole_; }
    /// New range (max below min is raised to min); the value is clamped into it, with notification.
    void set_range(float min_value, float max_value);
    void set_whole_numbers(bool whole);
    /// (value − min) / (max − min), 0 when the range is empty.
    float normalized_value() const;

    /// The value the pointer picks at a canvas point (clamped, rounded to the pointer resolution).
    float value_at(Vec2 canvas_point) const;
    /// The canvas point on the track's centre line that picks value v.
    Vec2 point_for(float v) const;
    float pointer_resolution() const;

    void on_pointer_down(const PointerEvent& e) override { set_value(value_at(e.position)); }
    void on_drag(const PointerEvent& e) override { set_value(value_at(e.position)); }
    void draw(UiDrawContext& ctx) override;

  private:
    float clamped(float v) const;
    int resolution_exponent() const;
    /// The track's ends in the slider's own space.
    void track(float& left, float& right, float& mid_y) const;
    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
};

}  // namespace engine
