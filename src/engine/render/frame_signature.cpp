#include "engine/render/frame_signature.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

enum class Call : uint8_t {
    FillRect = 1,
    FillRoundedRect,
    StrokeRoundedRect,
    FillCircle,
    FillPolygon,
    FillTriangulated,
    DrawImage,
    DrawText,
    PushClip,
    PopClip,
    BeginLayer,
    EndMaskedLayer,
};

// Colours reach the screen as 8-bit channels: two that round alike draw alike, and one whose alpha
// rounds to 0 draws nothing (a fade that has all but ended, say).
uint8_t channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
bool invisible(Color c) {
    return channel(c.a) == 0;
}

}  // namespace

FrameSignature::FrameSignature(Painter& real) : real_(real), width_(real.width()), height_(real.height()) {
    mix(width_);
    mix(height_);
}

void FrameSignature::mix(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;  // FNV-1a
}
void FrameSignature::mix(const std::string& text) {
    mix(text.size());
    mix(text.data(), text.size());
}
void FrameSignature::mix(RectF r) {
    const float v[4] = {r.x, r.y, r.w, r.h};
    mix(v, sizeof v);
}
void FrameSignature::mix(Color c) {
    const uint8_t v[4] = {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    mix(v, sizeof v);
}
void FrameSignature::mix(Vec2 p) {
    const float v[2] = {p.x, p.y};
    mix(v, sizeof v);
}

void FrameSignature::fill_rect(RectF rect, Color color) {
    if (invisible(color)) return;
    mix(Call::FillRect);
    mix(rect);
    mix(color);
}

void FrameSignature::fill_rounded_rect(RectF rect, float radius, Color color) {
    if (invisible(color)) return;
    mix(Call::FillRoundedRect);
    mix(rect);
    mix(radius);
    mix(color);
}

void FrameSignature::stroke_rounded_rect(RectF rect, float radius, float thickness, Color color) {
    if (invisible(color)) return;
    mix(Call::StrokeRoundedRect);
    mix(rect);
    mix(radius);
    mix(thickness);
    mix(color);
}

void FrameSignature::fill_circle(Vec2 center, float radius, Color color) {
    if (invisible(color)) return;
    mix(Call::FillCircle);
    mix(center);
    mix(radius);
    mix(color);
}

void FrameSignature::fill_polygon(const Vec2* points, int count, Color color) {
    if (invisible(color)) return;
    mix(Call::FillPolygon);
    mix(count);
    for (int i = 0; i < count; ++i) mix(points[i]);
    mix(color);
}

void FrameSignature::fill_triangulated(const Vec2* points, int count, const int* triangles, int index_count,
                                       Color color) {
    if (invisible(color)) return;
    mix(Call::FillTriangulated);
    mix(count);
    for (int i = 0; i < count; ++i) mix(points[i]);
    mix(index_count);
    mix(triangles, sizeof(int) * static_cast<size_t>(index_count > 0 ? index_count : 0));
    mix(color);
}

void FrameSignature::draw_image(const std::string& asset, RectF dest, Color tint, float degrees, bool flip_x,
                                bool flip_y) {
    if (invisible(tint)) return;
    mix(Call::DrawImage);
    mix(asset);
    mix(dest);
    mix(tint);
    mix(degrees);
    mix(flip_x);
    mix(flip_y);
}

void FrameSignature::draw_text(const std::string& utf8, Vec2 pos, const FontStyle& font, Color color) {
    if (invisible(color)) return;
    mix(Call::DrawText);
    mix(utf8);
    mix(pos);
    mix(font.path);
    mix(font.size_px);
    mix(font.bold);
    mix(font.italic);
    mix(color);
}

Vec2 FrameSignature::measure_text(const std::string& utf8, const FontStyle& font) {
    return real_.measure_text(utf8, font);
}

void FrameSignature::push_clip(RectF rect) {
    mix(Call::PushClip);
    mix(rect);
}

void FrameSignature::pop_clip() {
    mix(Call::PopClip);
}

void FrameSignature::begin_layer(RectF mask_dest, float degrees) {
    mix(Call::BeginLayer);
    mix(mask_dest);
    mix(degrees);
}

void FrameSignature::end_masked_layer(const std::string& mask_asset, RectF dest, float degrees, bool flip_x,
                                      bool flip_y) {
    mix(Call::EndMaskedLayer);
    mix(mask_asset);
    mix(dest);
    mix(degrees);
    mix(flip_x);
    mix(flip_y);
}

}  // namespace engine
