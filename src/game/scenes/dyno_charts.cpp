#include "game/scenes/dyno_charts.h"

#include <algorithm>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_context.h"
#include "game/car/car.h"
#include "game/garage/engine_stages.h"
#include "game/garage/main_menu.h"
#include "game/look/palette.h"
#include "game/shell/localization/run_time_text.h"

namespace game::garage_layout {

using namespace game::palette;

namespace {

// Intervals, not dots: the loops include both ends, so a curve has 91 dots.
constexpr int kSamples = 90;
constexpr float kInset = 12;

game::car* stand_car(main_menu& menu) {
    return menu.car ? menu.car->get_component<game::car>() : nullptr;
}

void grid(const engine::UiDrawContext& ctx, engine::RectF r) {
    ctx.fill(r, with_alpha(kNight, 0.85f), 12);
    const engine::Color line = kEdge;
    for (int i = 1; i < 4; ++i) {
        ctx.fill({r.x + r.w * i / 4.f, r.y + kInset, 2, r.h - 2 * kInset}, line);
        ctx.fill({r.x + kInset, r.y + r.h * i / 4.f, r.w - 2 * kInset, 2}, line);
    }
}

// A dot of the curve at (fx, fy), both 0..1 from the plot's bottom left.
void dot(const engine::UiDrawContext& ctx, engine::RectF plot, float fx, float fy, engine::Color c) {
    const float x = plot.x + plot.w * std::clamp(fx, 0.f, 1.f);
    // Screen y grows downwards, so the fraction is flipped to put 0 at the bottom.
    const float y = plot.y + plot.h * (1 - std::clamp(fy, 0.f, 1.f));
    ctx.fill({x - 3, y - 3, 6, 6}, c, 3);
}

engine::RectF plot_area(engine::RectF r) {
    // Leaves 24 free on each side, so a 400 wide chart plots over 352.
    return {r.x + kInset * 2, r.y + kInset * 2, r.w - kInset * 4, r.h - kInset * 4};
}

}  // namespace

void TorqueChart::draw(engine::UiDrawContext& ctx) {
    const engine::RectF r = ctx.rect();
    grid(ctx, r);
    game::car* c = menu ? stand_car(*menu) : nullptr;
    // The grid is already drawn, so a chart without a car still shows its empty frame.
    if (!c || c->Gears.empty()) return;
    const engine::RectF plot = plot_area(r);
    // At least 1, because the revs are divided by it below.
    const float limit = static_cast<float>(std::max(c->MaxRPM, 1));
    float peak = 0;
    // The tallest gear at the rev limit sets the common scale, so the curves can be compared with
    // each other.
    for (float top : c->Gears) peak = std::max(peak, stages::wheel_torque(c->HP, top, limit));
    if (peak <= 0) return;
    // Gears beyond the colour table get no curve.
    const size_t gears = std::min<size_t>(c->Gears.size(), std::size(kGearColors));
    for (size_t g = 0; g < gears; ++g) {
        for (int i = 0; i <= kSamples; ++i) {
            const float rpm = limit * static_cast<float>(i) / kSamples;
            const float torque = stages::wheel_torque(c->HP, c->Gears[g], rpm);
            dot(ctx, plot, rpm / limit, torque / peak, ctx.tinted(kGearColors[g]));
        }
    }
}

std::vector<float> slider_gear_tops(main_menu& menu, engine::GameObject* setup_panel) {
    std::vector<float> tops;
    game::car* c = stand_car(menu);
    if (!c || !setup_panel) return tops;
    engine::Transform* box = setup_panel->transform().find("gearbox");
    // Capped at the six entries of kGearColors, which GearChart indexes without a check of its
    // own.
    const size_t gears = std::min<size_t>(c->Gears.size(), 6);
    for (size_t g = 0; g < gears; ++g) {
        float top = c->Gears[g];
        // Falls back gear by gear to the loaded top speed: with five gears and four sliders, the
        // fifth keeps the car's value.
        if (box && static_cast<int>(g) < box->child_count())
            if (auto* s = box->child(static_cast<int>(g))->game_object().get_component<engine::Slider>())
                top = stages::gear_top_speed(s->value());
        tops.push_back(top);
    }
    return tops;
}

void GearChart::draw(engine::UiDrawContext& ctx) {
    const engine::RectF r = ctx.rect();
    grid(ctx, r);
    if (!menu) return;
    const std::vector<float> tops = slider_gear_tops(*menu, setup.get());
    if (tops.empty()) return;
    const float fastest = *std::max_element(tops.begin(), tops.end());
    if (fastest <= 0) return;
    const engine::RectF plot = plot_area(r);
    float below = 0;  // the top speed of the gear below: where this gear takes over
    for (size_t g = 0; g < tops.size(); ++g) {
        const engine::Color bright = ctx.tinted(kGearColors[g]);
        engine::Color faded = bright;
        faded.a *= 0.25f;
        for (int i = 0; i <= kSamples; ++i) {
            const float speed = tops[g] * static_cast<float>(i) / kSamples;
            // With tops 60 and 100, second gear at speed 50 lands at (0.5, 0.5) and is faded; from
            // 60 upwards it is bright.
            dot(ctx, plot, speed / fastest, speed / tops[g], speed >= below ? bright : faded);
        }
        // Keeps the highest top so far: with tops 100 and 80, the second gear never leaves the
        // first one's band and stays faded throughout.
        below = std::max(below, tops[g]);
    }
}

void ChartAxisEnd::update() {
    auto* label = get_component<engine::Text>();
    game::car* c = menu ? stand_car(*menu) : nullptr;
    if (!label || !c) return;
    if (axis == Axis::Revs) {
        label->text = run_time_text("# rpm", {std::to_string(c->MaxRPM)});
        return;
    }
    const std::vector<float> tops = slider_gear_tops(*menu, setup.get());
    const float fastest = tops.empty() ? 0 : *std::max_element(tops.begin(), tops.end());
    label->text = run_time_text("# top", {std::to_string(static_cast<int>(fastest))});
}

}  // namespace game::garage_layout
