#pragma once
// Canvas: the root of a UI tree, laid out in reference units (1920 × 1080) and drawn over the world
// (each enabled root canvas registers a renderer overlay at its sort order).
// Scale rule ("fit"): one reference unit is min(output width / 1920, output height / 1080) output
// pixels, so the whole 1920 × 1080 reference area is always on screen; the canvas itself spans the
// output, i.e. (output size / scale) reference units, at least 1920 wide and 1080 high. Children
// anchored to the edges follow the extra room on wider or taller outputs. The output is the Screen
// (the window's drawable pixels; headless, the simulated screen).
// A touch target (the game's larger layout for small screens, where the fit rule alone would draw
// controls too small to hit) grows every reference unit until that many units are that many CSS pixels
// (Screen::css_pixel_ratio()); the canvas then spans fewer units. It follows the output, so a phone
// turned from portrait to landscape gets the scale of its new shape.
// Canvases draw and take the pointer by sort order (higher on top); equal orders in the order they
// were enabled. A Canvas inside another canvas is part of the outer one's tree (its order is unused).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Painter;

class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;

    int sort_order() const { return sort_order_; }
    void set_sort_order(int order);

    /// The output size in pixels (the Screen's).
    static Vec2 output_size();
    /// Output pixels per reference unit for an output size (the fit rule times the UI scale).
    static float scale_for(Vec2 output);
    /// `units` reference units are drawn at least `css` CSS pixels; 0 units: none (the fit rule alone).
    static void set_touch_target(float units, float css);
    /// How much the touch target grows the fit rule's unit for an output size (1 to 4; 1 without one).
    static float ui_scale_for(Vec2 output);
    static float ui_scale() { return ui_scale_for(output_size()); }
    static float scale() { return scale_for(output_size()); }
    /// The canvas in reference units.
    static Vec2 reference_size();
    static Vec2 to_output(Vec2 reference_point);
    static Vec2 to_reference(Vec2 output_point);

    /// Active, enabled canvases that are not inside another canvas, in draw order (bottom first).
    static std::vector<Canvas*> root_canvases();
    /// Whether another Canvas sits above this one (kept until the next structural change: every root
    /// canvas asks each frame).
    bool is_nested() const;
    /// Draws this canvas's tree (a root canvas's overlay does this every frame).
    void draw(Painter& painter);

    void on_enable() override;
    void on_disable() override;
    /// The bottom root canvas runs the event system, once per frame.
    void update() override;

  private:
    void register_overlay();
    void unregister_overlay();
    int sort_order_ = 0;
    uint64_t overlay_ = 0;
    uint64_t enable_serial_ = 0;
    mutable uint64_t nested_version_ = 0;  // the structure version is_nested() last answered for
    mutable bool nested_ = false;
};

}  // namespace engine
