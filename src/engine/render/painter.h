#pragma once
// Painter: the drawing surface of one frame, in output pixels (origin top left, y down). The renderer
// implements it with SDL (window or offscreen); the UI and sprite passes draw through it.
#include <string>

#include "engine/core/math.h"

namespace engine {

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

struct FontStyle {
    std::string path;  ///< empty: the default font (a setting; DejaVu Sans Bold)
    float size_px = 34;
    bool bold = true;
    bool italic = false;
};

class Painter {
  public:
    virtual ~Painter() = default;
    virtual int width() const = 0;   ///< pixels
    virtual int height() const = 0;  ///< pixels

    virtual void fill_rect(RectF rect, Color color) = 0;
    virtual void fill_rounded_rect(RectF rect, float radius, Color color) = 0;
    virtual void stroke_rounded_rect(RectF rect, float radius, float thickness, Color color) = 0;
    virtual void fill_circle(Vec2 center, float radius, Color color) = 0;
    /// A convex or simple polygon in pixels.
    virtual void fill_polygon(const Vec2* points, int count, Color color) = 0;
    /// A simple polygon whose triangles the caller already knows (`index_count` indices into `points`,
    /// three per triangle): a shape drawn every frame skips the triangulation. A painter that does not
    /// use triangles draws it as the polygon.
    virtual void fill_triangulated(const Vec2* points, int count, const int* /*triangles*/,
                                   int /*index_count*/, Color color) {
        fill_polygon(points, count, color);
    }
    /// An SVG asset (path relative to assets/) rasterised at the destination size, tinted by `tint`
    /// (multiplied), rotated about the rect's centre by `degrees` (clockwise on screen), flipped as asked.
    virtual void draw_image(const std::string& asset, RectF dest, Color tint, float degrees = 0,
                            bool flip_x = false, bool flip_y = false) = 0;
    /// One line of UTF-8 text with its top-left corner at `pos`.
    virtual void draw_text(const std::string& utf8, Vec2 pos, const FontStyle& font, Color color) = 0;
    /// Size in pixels of one line of text.
    virtual Vec2 measure_text(const std::string& utf8, const FontStyle& font) = 0;
    /// Clips later drawing to the rect (nested clips intersect).
    virtual void push_clip(RectF rect) = 0;
    virtual void pop_clip() = 0;

    /// Starts drawing at `scale` (0..1) of the output resolution into a frame of its own, whose width()
    /// and height() are the smaller size; end_scaled() draws it stretched over the output. False (and
    /// drawing goes on at full size) when the painter cannot, or the scale is 1 or more.
    virtual bool begin_scaled(float /*scale*/) { return false; }
    virtual void end_scaled() {}
    /// Starts drawing into a transparent layer (layers nest) for a mask that end_masked_layer() will
    /// place at `mask_dest` turned by `degrees`: only the pixels the mask can cover are kept, so a
    /// painter may clip the layer's drawing to that turned rect (pixels). A painter without layers
    /// draws straight through, so its masked drawing simply shows unclipped.
    virtual void begin_layer(RectF /*mask_dest*/, float /*degrees*/ = 0) {}
    /// Ends the layer begun last: keeps its pixels only where the mask art, placed as draw_image would
    /// place it, is opaque (the layer's alpha is multiplied by the mask's), then draws what is left
    /// onto the surface below.
    virtual void end_masked_layer(const std::string& /*mask_asset*/, RectF /*dest*/, float /*degrees*/ = 0,
                                  bool /*flip_x*/ = false, bool /*flip_y*/ = false) {}
};

}  // namespace engine
