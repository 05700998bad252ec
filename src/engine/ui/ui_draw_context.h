#pragma once
// UiDrawContext: what a widget needs to draw itself: the painter, its node (rect, opacity, tint) and
// helpers that take rects in the widget's own reference units and handle turned rects.
#include <string>

#include "engine/render/painter.h"
#include "engine/ui/ui_node.h"

namespace engine {

class UiDrawContext {
  public:
    UiDrawContext(Painter& painter, const UiNode& node, float scale);

    Painter& painter() const { return painter_; }
    const UiNode& node() const { return node_; }
    /// The widget's rect in its own space (reference units, pivot at the origin).
    RectF rect() const { return node_.layout.rect; }
    /// Output pixels per reference unit of the canvas.
    float canvas_scale() const { return scale_; }
    /// Output pixels per reference unit along the widget (canvas scale times the widget's scale).
    float pixel_scale() const;
    /// The colour as drawn here: rgb × the node's shade, alpha × the node's opacity.
    Color tinted(Color c) const;
    /// Whether the widget is neither turned nor flipped.
    bool axis_aligned() const { return to_output_.axis_aligned(); }
    /// A local point in output pixels.
    Vec2 to_output(Vec2 local) const { return to_output_.apply(local); }
    /// Axis-aligned bounds of a local rect in output pixels.
    RectF output_bounds(RectF local) const { return bounds(to_output_, local); }

    void fill(RectF local, Color c, float corner_radius = 0) const;
    void outline(RectF local, float corner_radius, float thickness, Color c) const;
    void circle(Vec2 local_centre, float radius, Color c) const;
    void image(const std::string& asset, RectF local, Color c) const;

  private:
    Painter& painter_;
    const UiNode& node_;
    float scale_;
    Affine2 to_output_;
};

}  // namespace engine
