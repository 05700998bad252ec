#pragma once
// RectTransform: a widget's rectangle in its parent's rectangle, in reference units (y down).
//  - anchor_min / anchor_max: corners of the anchor box as fractions of the parent rect, (0, 0) top
//    left, (1, 1) bottom right. Equal anchors pin a point; different anchors stretch.
//  - size = (anchor_max − anchor_min) × parent size + size_delta.
//  - pivot: the point of the rect (fractions, (0, 0) top left) that sits at the anchor reference point
//    lerp(anchor box, pivot) moved by anchored_position (y positive down). Rotation and scale turn
//    and grow the rect about the pivot.
//  - rotation and scale are the object's Transform (local rotation in degrees, counter-clockwise on
//    screen; local scale x and y), so code that turns or scales the transform moves the widget.
// The parent rect is the nearest ancestor's RectTransform, or the canvas for a child of the Canvas
// object. Objects in between without a RectTransform pass their parent's rect through.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/painter.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Canvas;

/// A rect placed in canvas space: `rect` is in the widget's own space (its pivot at the origin) and
/// `to_canvas` maps that space to canvas reference units.
struct RectLayout {
    Affine2 to_canvas;
    RectF rect;
};

class RectTransform : public Component {
  public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position{};   ///< reference units from the anchor reference point to the pivot
    Vec2 size_delta{100, 100};  ///< reference units added to the anchor box's size

    /// Pins the rect at one anchor point with the given size (pivot unchanged).
    void place(Vec2 anchor, Vec2 position, Vec2 size);
    /// Stretches over the parent rect with insets left, top, right, bottom.
    void stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    float rotation() const;  ///< degrees, counter-clockwise
    void set_rotation(float degrees);
    Vec2 scale() const;
    void set_scale(Vec2 scale);

    /// This rect placed in `parent`.
    RectLayout layout_in(const RectLayout& parent) const;
    /// This rect placed in canvas space (walks up the parents; the UI pass does it top-down instead).
    RectLayout layout() const;
    /// Size in reference units.
    Vec2 size() const;
    /// Axis-aligned bounds in canvas reference units (origin top left of the canvas).
    RectF screen_rect() const;
    /// Bounds in output pixels.
    RectF output_rect() const;
    /// Centre of the rect in canvas reference units.
    Vec2 centre() const;
    /// Whether a canvas point lies inside the (possibly turned) rect.
    bool contains(Vec2 canvas_point) const;
    /// The canvas the rect belongs to, or nullptr.
    Canvas* canvas() const;
};

/// The layout of an object in canvas space: its own RectTransform's, a Canvas's full rect, or its
/// parent's when it has neither. `ok` is false when the object is not under a canvas.
struct ObjectLayout {
    RectLayout layout;
    bool ok = false;
};
ObjectLayout layout_of(const GameObject& obj);
/// The canvas's own rect: the whole output, in reference units.
RectLayout canvas_layout();

}  // namespace engine
