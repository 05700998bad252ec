#include "engine/render/sdl_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/geometry.h"

namespace engine {
namespace {

// Clamping comes before the cast because 1.2 would give 306, which does not fit in a byte. Halves
// round up, so 0.5 becomes 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(clamp01(v) * 255.f));
}
SDL_Color to_sdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}
const Color kMissingArt{1, 0, 1, 1};

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer), fonts_(renderer) {
    begin_frame();
}

SdlPainter::~SdlPainter() {
    release_layers();
    release_scaled();
}

void SdlPainter::begin_frame() {
    // A frame left inside a layer (an exception mid-draw) starts again on the surface it began on.
    if (layer_depth_ > 0) SDL_SetRenderTarget(renderer_, layer_pool_[0].below);
    layer_depth_ = 0;
    // Must follow the layer reset above: end_scaled() swaps the layer pools, so layer_pool_[0]
    // would then belong to the other one.
    if (scaled_.active) end_scaled();
    // SDL reports the size of the current target, so any layer or scaled target has to be left
    // before this.
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::begin_frame(RectF only) {
    begin_frame();
    push_clip(only);
}

void SdlPainter::fill_rect(RectF rect, Color color) {
    if (rect.w <= 0 || rect.h <= 0 || color.a <= 0) return;
    const SDL_Color c = to_sdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // Opaque fills need no blending, which the software renderer does far faster.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
    // The test uses the rounded byte, so an alpha of 0.999 also counts as opaque.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::fill_rounded_rect(RectF rect, float radius, Color color) {
    // A corner this small would be lost in the edge fade, so the plain fill does.
    if (radius <= 0.5f) return fill_rect(rect, color);
    if (rect.w <= 0 || rect.h <= 0 || color.a <= 0) return;
    auto outline = geometry::rounded_rect_outline(rect, radius, geometry::quarter_segments(radius));
    std::vector<int> fan;
    // A fan from point 0 covers the shape because a rounded rectangle is convex: four points give
    // 0,1,2 and 0,2,3.
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
    fill_feathered(outline, fan.data(), static_cast<int>(fan.size()), color);
}

void SdlPainter::stroke_rounded_rect(RectF rect, float radius, float thickness, Color color) {
    if (rect.w <= 0 || rect.h <= 0 || thickness <= 0 || color.a <= 0) return;
    // Limits the band to half the shorter side, so the inner rectangle cannot turn inside out: a
    // 10 by 4 box with thickness 3 uses 2, leaving an inner height of 0.
    thickness = std::min(thickness, std::min(rect.w, rect.h) * 0.5f);
    // Both outlines use this one count, whatever their radii, so that their points can be paired
    // by index.
    const int segments = geometry::quarter_segments(std::max(radius, 1.f));
    auto outer = geometry::rounded_rect_outline(rect, radius, segments);
    const RectF inner_rect{rect.x + thickness, rect.y + thickness, rect.w - 2 * thickness,
                           rect.h - 2 * thickness};
    // Taking the thickness off the radius keeps the band even around the corners; once it exceeds
    // the radius, the inner corners are square.
    auto inner = geometry::rounded_rect_outline(inner_rect, std::max(0.f, radius - thickness), segments);
    // Four rings that pair up point by point: the solid band from just inside the outer edge to just
    // outside the inner edge, and a fading pixel beyond each edge.
    const int n = static_cast<int>(outer.size());
    // Keeps the colour and drops only the alpha, so the edge fades out without darkening towards
    // black.
    const Color clear{color.r, color.g, color.b, 0};
    begin_shape();
    add_ring(geometry::offset_outline(outer, -kFeather), color);  // 0: outer edge, solid side
    add_ring(geometry::offset_outline(outer, kFeather), clear);   // n: outer edge, faded side
    add_ring(geometry::offset_outline(inner, kFeather), color);   // 2n: inner edge, solid side
    add_ring(geometry::offset_outline(inner, -kFeather), clear);  // 3n: inner edge, faded side
    // The start indices depend on the order of the add_ring() calls: with 20 points a ring, they
    // are 0, 20, 40 and 60.
    join_rings(0, 2 * n, n);
    join_rings(0, n, n);
    join_rings(2 * n, 3 * n, n);
    submit_shape();
}

void SdlPainter::fill_circle(Vec2 center, float radius, Color color) {
    if (radius <= 0 || color.a <= 0) return;
    auto ring = geometry::circle_outline(center, radius, 4 * geometry::quarter_segments(radius));
    std::vector<int> fan;
    for (int i = 1; i + 1 < static_cast<int>(ring.size()); ++i) fan.insert(fan.end(), {0, i, i + 1});
    fill_feathered(ring, fan.data(), static_cast<int>(fan.size()), color);
}

void SdlPainter::fill_polygon(const Vec2* points, int count, Color color) {
    if (count < 3 || color.a <= 0) return;
    std::vector<Vec2> outline(points, points + count);
    // A fan would be wrong for a concave outline, so the triangles are computed. If there are
    // none, fill_feathered() draws nothing.
    const std::vector<int> triangles = geometry::triangulate(points, count);
    fill_feathered(outline, triangles.data(), static_cast<int>(triangles.size()), color);
}

// Takes ready-made triangles, whose indices must refer to the given points, and so skips the
// triangulation that fill_polygon() does on each call.
void SdlPainter::fill_triangulated(const Vec2* points, int count, const int* triangles, int index_count,
                                   Color color) {
    if (count < 3 || index_count < 3 || color.a <= 0) return;
    std::vector<Vec2> outline(points, points + count);
    fill_feathered(outline, triangles, index_count, color);
}

void SdlPainter::fill_feathered(const std::vector<Vec2>& outline, const int* triangles, int index_count,
                                Color color) {
    if (index_count <= 0) return;
    // The solid shape stops half a pixel inside the edge and fades to nothing half a pixel outside it,
    // which smooths the edge the way coverage would.
    const int n = static_cast<int>(outline.size());
    begin_shape();
    add_ring(geometry::offset_outline(outline, -kFeather), color);
    add_ring(geometry::offset_outline(outline, kFeather), Color{color.r, color.g, color.b, 0});
    // These indices refer to the outline, and they work unchanged because the solid ring was added
    // first and starts at vertex 0. The offset outlines must keep the point count and order.
    indices_.insert(indices_.end(), triangles, triangles + index_count);
    join_rings(0, n, n);
    submit_shape();
}

void SdlPainter::begin_shape() {
    vertices_.clear();
    indices_.clear();
}

void SdlPainter::add_ring(const std::vector<Vec2>& points, Color color) {
    const SDL_Color c = to_sdl(color);
    for (const Vec2& p : points) vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {0, 0}});
}

void SdlPainter::join_rings(int a, int b, int n) {
    for (int i = 0; i < n; ++i) {
        // Wraps the last point to the first to close the ring. With a = 0, b = 4 and n = 4, the
        // last step adds 3,0,7 and 0,4,7.
        const int j = (i + 1) % n;
        indices_.insert(indices_.end(), {a + i, a + j, b + i, a + j, b + j, b + i});
    }
}

void SdlPainter::submit_shape() {
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void SdlPainter::draw_image(const std::string& asset, RectF dest, Color tint, float degrees, bool flip_x,
                            bool flip_y) {
    if (dest.w <= 0 || dest.h <= 0 || tint.a <= 0) return;
    // The requested size rounds up, so a box 0.4 pixels wide still asks for one pixel.
    SDL_Texture* texture =
        textures_.get(asset, static_cast<int>(std::ceil(dest.w)), static_cast<int>(std::ceil(dest.h)));
    if (!texture) return fill_rect(dest, kMissingArt);
    const SDL_Color c = to_sdl(tint);
    // Colour and alpha modulation stay on a texture after the draw, so both are set each time,
    // even for a plain white tint.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_FRect d{dest.x, dest.y, dest.w, dest.h};
    const int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
    // The plain copy serves the common upright case. In the other call the null centre makes SDL
    // turn the image about the middle of its box.
    if (degrees == 0 && flip == 0)
        SDL_RenderCopyF(renderer_, texture, nullptr, &d);
    else
        SDL_RenderCopyExF(renderer_, texture, nullptr, &d, degrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

void SdlPainter::draw_text(const std::string& utf8, Vec2 pos, const FontStyle& font, Color color) {
    if (utf8.empty() || color.a <= 0) return;
    FontCache::Line line = fonts_.line(utf8, font);
    // With no texture for the line, the text is skipped and nothing is drawn in its place.
    if (!line.texture) return;
    const SDL_Color c = to_sdl(color);
    SDL_SetTextureColorMod(line.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(line.texture, c.a);
    // Whole pixels keep the glyphs sharp.
    const SDL_FRect d{std::round(pos.x), std::round(pos.y), static_cast<float>(line.width),
                      static_cast<float>(line.height)};
    SDL_RenderCopyF(renderer_, line.texture, nullptr, &d);
}

Vec2 SdlPainter::measure_text(const std::string& utf8, const FontStyle& font) {
    return fonts_.measure(utf8, font);
}

void SdlPainter::push_clip(RectF rect) {
    // Storing the intersection means a nested clip can only narrow the area: x 0 to 100, then 50
    // to 150, leaves 50 to 100. Popping brings back the outer one without recomputing.
    clips_.push_back(clips_.empty() ? rect : geometry::intersect(clips_.back(), rect));
    apply_clip();
}

void SdlPainter::pop_clip() {
    // A pop with no matching push leaves the stack empty and the clip off.
    if (!clips_.empty()) clips_.pop_back();
    apply_clip();
}

// Also called by the layer and scaled passes after they switch targets, to put the clip in force
// on the new one.
void SdlPainter::apply_clip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const RectF& r = clips_.back();
    // Edges round outward so partly covered pixels stay visible: x 10.4 with width 5.2 clips to 10
    // up to 16.
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    // SDL treats an empty clip rect as "no clip", so an empty intersection clips to a pixel off screen.
    // A zero-width intersection would round outward to a one-pixel sliver: it clips everything.
    const bool empty = !(r.w > 0 && r.h > 0) || x1 <= x0 || y1 <= y0;
    const SDL_Rect clip = empty ? SDL_Rect{-2, -2, 1, 1} : SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &clip);
}

}  // namespace engine
