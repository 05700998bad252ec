#include "engine/render/frame_signature.h"

#include <algorithm>
#include <cmath>

#include "engine/render/geometry.h"

namespace engine {
namespace {

// Pop and begin-layer calls carry no arguments, so the tag is all that tells them apart.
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
    // Clamping first keeps the rounded value within a byte: 0.5 gives 128, 1.7 gives 255, and an
    // alpha of 0.001 gives 0.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
bool invisible(Color c) {
    return channel(c.a) == 0;
}

// Pixels around a call's own area that it may still touch: smoothed edges, text overhang, and the
// linear filtering of a world drawn at a lower scale and stretched.
constexpr float kMargin = 4;

RectF grown(RectF r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}
RectF around(const Vec2* points, int count) {
    if (count <= 0) return {};
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x);
        y0 = std::min(y0, points[i].y);
        x1 = std::max(x1, points[i].x);
        y1 = std::max(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
// A rect turned by `degrees` about its centre.
RectF turned(RectF r, float degrees) {
    if (degrees == 0) return r;
    const float rad = degrees * 3.14159265f / 180.f;
    const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    const float w = r.w * c + r.h * s, h = r.w * s + r.h * c;
    return {r.x + 0.5f * (r.w - w), r.y + 0.5f * (r.h - h), w, h};
}
RectF joined(RectF a, RectF b) {
    if (!(a.w > 0 && a.h > 0)) return b;
    if (!(b.w > 0 && b.h > 0)) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

}  // namespace

std::optional<RectF> damage_between(const std::vector<SignedCall>& before,
                                    const std::vector<SignedCall>& after, int w, int h) {
    size_t start = 0;
    while (start < before.size() && start < after.size() && before[start].digest == after[start].digest)
        ++start;
    size_t end_before = before.size(), end_after = after.size();
    while (end_before > start && end_after > start &&
           before[end_before - 1].digest == after[end_after - 1].digest) {
        --end_before;
        --end_after;
    }
    RectF damage;
    for (size_t i = start; i < end_before; ++i) damage = joined(damage, before[i].bounds);
    for (size_t i = start; i < end_after; ++i) damage = joined(damage, after[i].bounds);
    damage = geometry::intersect(damage, {0, 0, static_cast<float>(w), static_cast<float>(h)});
    if (!(damage.w > 0 && damage.h > 0)) return std::nullopt;
    return damage;
}

FrameSignature::FrameSignature(Painter& real, std::vector<SignedCall>* calls)
    : real_(real), width_(real.width()), height_(real.height()), calls_(calls) {
    mix(width_);
    mix(height_);
    if (calls_) calls_->clear();
    call_hash_ = kOffsetBasis;
}

void FrameSignature::mix(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;  // FNV-1a
        call_hash_ = (call_hash_ ^ p[i]) * 0x100000001b3ull;
    }
}

void FrameSignature::noted(RectF area) {
    if (calls_) {
        RectF bounds = grown(area, kMargin);
        if (!clips_.empty()) bounds = geometry::intersect(bounds, clips_.back());
        calls_->push_back({call_hash_, bounds});
    }
    call_hash_ = kOffsetBasis;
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
    noted(rect);
}

void FrameSignature::fill_rounded_rect(RectF rect, float radius, Color color) {
    if (invisible(color)) return;
    mix(Call::FillRoundedRect);
    mix(rect);
    mix(radius);
    mix(color);
    noted(rect);
}

void FrameSignature::stroke_rounded_rect(RectF rect, float radius, float thickness, Color color) {
    if (invisible(color)) return;
    mix(Call::StrokeRoundedRect);
    mix(rect);
    mix(radius);
    mix(thickness);
    mix(color);
    noted(grown(rect, thickness));
}

void FrameSignature::fill_circle(Vec2 center, float radius, Color color) {
    if (invisible(color)) return;
    mix(Call::FillCircle);
    mix(center);
    mix(radius);
    mix(color);
    noted({center.x - radius, center.y - radius, 2 * radius, 2 * radius});
}

void FrameSignature::fill_polygon(const Vec2* points, int count, Color color) {
    if (invisible(color)) return;
    mix(Call::FillPolygon);
    mix(count);
    for (int i = 0; i < count; ++i) mix(points[i]);
    mix(color);
    noted(around(points, count));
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
    noted(around(points, count));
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
    noted(turned(dest, degrees));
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
    if (!calls_) return noted({});
    // The real painter puts the line at whole pixels; italics and accents may reach past its box.
    const Vec2 size = real_.measure_text(utf8, font);
    noted(grown({pos.x, pos.y, size.x, size.y}, std::max(1.f, 0.25f * static_cast<float>(font.size_px))));
}

Vec2 FrameSignature::measure_text(const std::string& utf8, const FontStyle& font) {
    // Callers place things by this size, so it must match what the real painter would answer.
    return real_.measure_text(utf8, font);
}

// A clip moved or ended changes what the calls inside it show, only inside the clip.
void FrameSignature::push_clip(RectF rect) {
    mix(Call::PushClip);
    mix(rect);
    noted(rect);
    clips_.push_back(clips_.empty() ? rect : geometry::intersect(clips_.back(), rect));
}

void FrameSignature::pop_clip() {
    mix(Call::PopClip);
    const RectF ended = clips_.empty() ? RectF{} : clips_.back();
    if (!clips_.empty()) clips_.pop_back();
    noted(ended);
}

// What a layer holds shows only inside its mask; its calls are noted where they draw.
void FrameSignature::begin_layer(RectF mask_dest, float degrees) {
    mix(Call::BeginLayer);
    mix(mask_dest);
    mix(degrees);
    noted(turned(mask_dest, degrees));
}

void FrameSignature::end_masked_layer(const std::string& mask_asset, RectF dest, float degrees, bool flip_x,
                                      bool flip_y) {
    mix(Call::EndMaskedLayer);
    mix(mask_asset);
    mix(dest);
    mix(degrees);
    mix(flip_x);
    mix(flip_y);
    noted(turned(dest, degrees));
}

}  // namespace engine
