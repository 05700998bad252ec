/*
 * Turns a widget's rects, points and lengths from its own units into output pixels and passes them
 * to the painter. One map, built at construction, places every shape, while radii and thicknesses
 * go through a single averaged scale. The node's shade and opacity come in only through tinted();
 * the drawing calls use the colour they are given.
 */
#include "engine/ui/ui_draw_context.h"

#include <cmath>

namespace engine {

// The right-hand map applies first: the node's layout gives canvas units, then the canvas scale
// gives pixels, so offsets are scaled too.
UiDrawContext::UiDrawContext(Painter& painter, const UiNode& node, float scale)
    : painter_(painter),
      node_(node),
      scale_(scale),
      to_output_(Affine2::scaling({scale, scale}) * node.layout.to_canvas) {}

float UiDrawContext::pixel_scale() const {
    // A radius is one number, so uneven scales are averaged: 2 across and 4 down give 3.
    const Vec2 s = to_output_.scale();
    return (s.x + s.y) / 2;
}

Color UiDrawContext::tinted(Color c) const {
    return {c.r * node_.shade, c.g * node_.shade, c.b * node_.shade, c.a * node_.alpha};
}

void UiDrawContext::fill(RectF local, Color c, float corner_radius) const {
    if (c.a <= 0) return;
    if (axis_aligned()) {
        const RectF r = output_bounds(local);
        if (corner_radius > 0)
            painter_.fill_rounded_rect(r, corner_radius * pixel_scale(), c);
        else
            painter_.fill_rect(r, c);
        return;
    }
    Vec2 p[4];
    corners(to_output_, local, p);  // a turned rect loses its rounding
    painter_.fill_polygon(p, 4, c);
}

void UiDrawContext::outline(RectF local, float corner_radius, float thickness, Color c) const {
    if (c.a <= 0) return;
    painter_.stroke_rounded_rect(output_bounds(local), corner_radius * pixel_scale(),
                                 thickness * pixel_scale(), c);
}

void UiDrawContext::circle(Vec2 local_centre, float radius, Color c) const {
    if (c.a <= 0) return;
    painter_.fill_circle(to_output(local_centre), radius * pixel_scale(), c);
}

void UiDrawContext::image(const std::string& asset, RectF local, Color c) const {
    if (c.a <= 0) return;
    const Vec2 centre = to_output({local.x + local.w / 2, local.y + local.h / 2});
    const Vec2 s = to_output_.scale();
    const float w = local.w * s.x, h = local.h * s.y;
    // A negative scale on one axis shows as a flip (the determinant turns negative).
    const bool flipped = to_output_.determinant() < 0;
    // Mirroring makes a negative, which alone would read as a half turn. Negating it undoes the
    // flip first: a = -1, b = 0 gives 0 degrees, not 180.
    const float degrees =
        flipped ? std::atan2(to_output_.b, -to_output_.a) * kRadToDeg : to_output_.rotation_degrees();
    painter_.draw_image(asset, {centre.x - w / 2, centre.y - h / 2, w, h}, c, -degrees, flipped, false);
}

}  // namespace engine
