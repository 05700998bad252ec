/*
 * Keeps value_ inside the range and converts between it and places on the track. Presses and drags
 * go through value_at(), which undoes the canvas transform and rounds, then set_value(), which
 * notifies on a real change; point_for() maps the other way. track() and draw() use the same
 * inset, so the handle is drawn where the pointer picks it.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_context.h"

namespace engine {

float Slider::clamped(float v) const {
    // std::clamp would let NaN through, and as NaN equals nothing, set_value() would then notify
    // on every call.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    return whole_ ? std::round(v) : v;
}

void Slider::set_value(float v) {
    const float next = clamped(v);
    if (next == value_) return;
    value_ = next;
    on_value_changed.invoke(value_);
}

void Slider::set_value_without_notify(float v) {
    value_ = clamped(v);
}

void Slider::set_range(float min_value, float max_value) {
    min_ = min_value;
    // std::clamp needs min_ <= max_, so a reversed range collapses to min_value.
    max_ = std::max(min_value, max_value);
    set_value(value_);
}

void Slider::set_whole_numbers(bool whole) {
    whole_ = whole;
    set_value(value_);
}

float Slider::normalized_value() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f;
}

void Slider::track(float& left, float& right, float& mid_y) const {
    RectF r{0, 0, 100, 100};
    if (auto* rt = get_component<RectTransform>()) r = rt->layout().rect;
    // The inset stops at half the width, so on a narrow slider the track's ends meet in the middle
    // instead of crossing.
    const float inset = std::min(handle_size / 2, r.w / 2);
    left = r.x + inset;
    right = r.x + r.w - inset;
    mid_y = r.y + r.h / 2;
}

namespace {
// Rounds to a multiple of 10^exponent using exact powers of ten, so 2564 thousandths is the double
// nearest to 2.564 (and so the float that "2.564" reads as).
double round_to_power_of_ten(double v, int exponent) {
    const double p = std::pow(10.0, std::abs(exponent));
    return exponent < 0 ? std::round(v * p) / p : std::round(v / p) * p;
}
}  // namespace

int Slider::resolution_exponent() const {
    if (whole_) return 0;
    float left, right, mid;
    track(left, right, mid);
    const double per_unit =
        (static_cast<double>(max_) - min_) / std::max(1.0, static_cast<double>(right - left));
    if (per_unit <= 0) return 0;
    // For 0..1 over 600 units, log10(1 / 600) is about -2.78 and floors to -3. The small addend
    // keeps an exact power of ten from flooring one step too low when log10 lands just under the
    // integer.
    return static_cast<int>(std::floor(std::log10(per_unit) + 1e-9));
}

float Slider::pointer_resolution() const {
    if (!whole_ && max_ <= min_) return 0;
    return static_cast<float>(std::pow(10.0, resolution_exponent()));
}

float Slider::value_at(Vec2 canvas_point) const {
    float left, right, mid;
    track(left, right, mid);
    Vec2 local = canvas_point;
    if (auto* rt = get_component<RectTransform>())
        local = rt->layout().to_canvas.inverse().apply(canvas_point);
    const double t =
        right > left ? std::clamp((local.x - left) / static_cast<double>(right - left), 0.0, 1.0) : 0.0;
    double v = min_ + t * (static_cast<double>(max_) - min_);
    if (whole_) return clamped(static_cast<float>(std::round(v)));
    // On that same slider, 250 units along the track gives t = 0.41667, which becomes 0.417.
    if (max_ > min_) v = round_to_power_of_ten(v, resolution_exponent());
    // Rounding can overshoot: with 0..1.236 over 100 units the step is 0.01, so the right end
    // rounds to 1.24 and is clamped back to 1.236.
    return clamped(static_cast<float>(v));
}

Vec2 Slider::point_for(float v) const {
    float left, right, mid;
    track(left, right, mid);
    const float t = max_ > min_ ? (std::clamp(v, min_, max_) - min_) / (max_ - min_) : 0.f;
    const Vec2 local{left + (right - left) * t, mid};
    if (auto* rt = get_component<RectTransform>()) return rt->layout().to_canvas.apply(local);
    return local;
}

void Slider::draw(UiDrawContext& ctx) {
    const RectF r = ctx.rect();
    const float inset = std::min(handle_size / 2, r.w / 2);
    const float left = r.x + inset, right = r.x + r.w - inset, mid = r.y + r.h / 2;
    const float handle_x = left + (right - left) * normalized_value();
    const float th = track_height;
    ctx.fill({left, mid - th / 2, right - left, th}, ctx.tinted(track_color), th / 2);
    if (handle_x > left) ctx.fill({left, mid - th / 2, handle_x - left, th}, ctx.tinted(fill_color), th / 2);
    // A rect lower than handle_size shrinks the circle to its height; the inset does not follow.
    ctx.circle({handle_x, mid}, std::min(handle_size, r.h) / 2, ctx.tinted(handle_color));
}

}  // namespace engine
