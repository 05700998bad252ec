#include "game/race/race_hud_widgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/animator.h"
#include "engine/ui/ui_draw_context.h"

namespace game::race_hud_widgets {
namespace {

engine::Vec2 rect_centre(const engine::RectF& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

engine::Vec2 on_dial(engine::Vec2 centre, float radius, float degrees) {
    // Counter-clockwise from up on a y-down screen: 90 degrees points left.
    const float a = degrees * engine::kDegToRad;
    // With centre (100, 100) and radius 50, 0 degrees gives (100, 50) and 90 degrees gives (50,
    // 100).
    return {centre.x - radius * std::sin(a), centre.y - radius * std::cos(a)};
}

// The returned reference is to the cache itself, so its contents change on the next call with
// another shape. The centre is part of the key: moving or resizing the rect so that its centre
// shifts also rebuilds the pieces.
const std::vector<DialArc::Piece>& DialArc::pieces(engine::Vec2 centre) {
    const Shape shape{from_degrees, to_degrees, inner_radius, outer_radius, centre};
    if (built_ == shape) return pieces_;
    built_ = shape;
    pieces_.clear();
    // May be negative when to_degrees is the smaller; the points then run the other way round, and
    // fabs keeps the counts below positive.
    const float span = to_degrees - from_degrees;
    // One outline per band (a ring in two halves), so no seams show between pieces.
    const int count = std::fabs(span) >= 360 ? 2 : 1;
    // A ring from 0 to 360 becomes the halves 0 to 180 and 180 to 360, each a simple outline
    // without a hole.
    for (int piece = 0; piece < count; ++piece) {
        const float from = from_degrees + span * static_cast<float>(piece) / static_cast<float>(count);
        const float part = span / static_cast<float>(count);
        // Each step covers at most 3 degrees: a half ring gets 60 steps, a 100 degree band 34. The
        // minimum of 1 avoids a division by zero when the span is zero.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(part) / 3.f)));
        Piece p;
        auto at = [&](float radius, int i) {
            return on_dial(centre, radius, from + part * static_cast<float>(i) / static_cast<float>(steps));
        };
        // Runs to steps inclusive, which gives steps + 1 outer points and places one exactly on
        // the end angle.
        for (int i = 0; i <= steps; ++i) p.outline.push_back(at(outer_radius, i));
        if (inner_radius > 0) {
            // Outer points 0..steps, then inner points back from steps to 0: quad i is outer i, i + 1 and
            // the inner points facing them.
            for (int i = steps; i >= 0; --i) p.outline.push_back(at(inner_radius, i));
            // The inner point facing outer point i has index last - i. With 2 steps the outer
            // points are 0 to 2, the inner ones 3 to 5, and quad 0 becomes triangles 0, 1, 4 and
            // 0, 4, 5.
            const int last = 2 * steps + 1;
            for (int i = 0; i < steps; ++i)
                p.triangles.insert(p.triangles.end(), {i, i + 1, last - i - 1, i, last - i - 1, last - i});
        } else {
            p.outline.push_back(centre);  // a wedge: a fan about the centre
            // The centre was added after the steps + 1 outer points, so its index is steps + 1.
            // With 2 steps the triangles are 3, 0, 1 and 3, 1, 2.
            for (int i = 0; i < steps; ++i) p.triangles.insert(p.triangles.end(), {steps + 1, i, i + 1});
        }
        pieces_.push_back(std::move(p));
    }
    return pieces_;
}

void DialArc::draw(engine::UiDrawContext& ctx) {
    const engine::Color c = ctx.tinted(color);
    // An invisible or inverted band is dropped before any geometry is built.
    if (c.a <= 0 || outer_radius <= inner_radius) return;
    const engine::Vec2 centre = rect_centre(ctx.rect());
    // A full disc has no hole to cut, so it is drawn as a plain circle and the cache is left
    // untouched.
    if (std::fabs(to_degrees - from_degrees) >= 360 && inner_radius <= 0) {
        ctx.circle(centre, outer_radius, c);
        return;
    }
    for (const Piece& p : pieces(centre)) {
        // The cached outline stays in local units because the output transform may differ each
        // frame. The converted points go to scratch_, which keeps its capacity between draws.
        scratch_.resize(p.outline.size());
        for (size_t i = 0; i < p.outline.size(); ++i) scratch_[i] = ctx.to_output(p.outline[i]);
        ctx.painter().fill_triangulated(scratch_.data(), static_cast<int>(scratch_.size()),
                                        p.triangles.data(), static_cast<int>(p.triangles.size()), c);
    }
}

void DialNeedle::draw(engine::UiDrawContext& ctx) {
    const engine::Color c = ctx.tinted(color);
    if (c.a <= 0) return;
    const engine::Vec2 centre = rect_centre(ctx.rect());
    // The needle reaches past the centre on the blunt side by 18 percent of its length: 18 units
    // for a length of 100.
    const float tail = length * 0.18f;
    engine::Vec2 shape[4] = {
        ctx.to_output({centre.x - base_width / 2, centre.y + tail}),
        ctx.to_output({centre.x - tip_width / 2, centre.y - length}),
        ctx.to_output({centre.x + tip_width / 2, centre.y - length}),
        ctx.to_output({centre.x + base_width / 2, centre.y + tail}),
    };
    ctx.painter().fill_polygon(shape, 4, c);
    // Drawn after the needle so that the hub covers the part crossing the centre.
    ctx.circle(centre, hub_radius, ctx.tinted(hub_color));
}

void add_badge_pop(engine::GameObject* badge) {
    auto* animator = badge->add_component<engine::Animator>();
    animator->add_state({"idle", 0, false, "", {engine::Animator::scale("", 1, 1, 0, 0)}, {}});
    // The badge grows from 0.6 to 1.15 in 0.14 s and settles to 1 in another 0.12 s, done at 0.26
    // s of the 0.3 s state. It ends at the scale idle holds, so the return to idle does not jump.
    animator->add_state({"shift_up_now",
                         0.3f,
                         false,
                         "idle",
                         {engine::Animator::scale("", 0.6f, 1.15f, 0, 0.14f, engine::Ease::EaseOut),
                          engine::Animator::scale("", 1.15f, 1, 0.14f, 0.12f, engine::Ease::EaseInOut)},
                         {}});
}

}  // namespace game::race_hud_widgets
