#include "game/race/race_hud_widgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    return {centre.x - radius * std::sin(a), centre.y - radius * std::cos(a)};
}

void DialArc::draw(engine::UiDrawContext& ctx) {
    const engine::Color c = ctx.tinted(color);
    if (c.a <= 0 || outer_radius <= inner_radius) return;
    const engine::Vec2 centre = rect_centre(ctx.rect());
    const float span = to_degrees - from_degrees;
    if (std::fabs(span) >= 360 && inner_radius <= 0) {
        ctx.circle(centre, outer_radius, c);
        return;
    }
    // One outline per band (a ring in two halves), so no seams show between pieces.
    const int pieces = std::fabs(span) >= 360 ? 2 : 1;
    for (int piece = 0; piece < pieces; ++piece) {
        const float from = from_degrees + span * static_cast<float>(piece) / static_cast<float>(pieces);
        const float part = span / static_cast<float>(pieces);
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(part) / 3.f)));
        std::vector<engine::Vec2> outline;
        for (int i = 0; i <= steps; ++i)
            outline.push_back(ctx.to_output(on_dial(
                centre, outer_radius, from + part * static_cast<float>(i) / static_cast<float>(steps))));
        if (inner_radius > 0) {
            for (int i = steps; i >= 0; --i)
                outline.push_back(ctx.to_output(on_dial(
                    centre, inner_radius, from + part * static_cast<float>(i) / static_cast<float>(steps))));
        } else {
            outline.push_back(ctx.to_output(centre));
        }
        ctx.painter().fill_polygon(outline.data(), static_cast<int>(outline.size()), c);
    }
}

void DialNeedle::draw(engine::UiDrawContext& ctx) {
    const engine::Color c = ctx.tinted(color);
    if (c.a <= 0) return;
    const engine::Vec2 centre = rect_centre(ctx.rect());
    const float tail = length * 0.18f;
    engine::Vec2 shape[4] = {
        ctx.to_output({centre.x - base_width / 2, centre.y + tail}),
        ctx.to_output({centre.x - tip_width / 2, centre.y - length}),
        ctx.to_output({centre.x + tip_width / 2, centre.y - length}),
        ctx.to_output({centre.x + base_width / 2, centre.y + tail}),
    };
    ctx.painter().fill_polygon(shape, 4, c);
    ctx.circle(centre, hub_radius, ctx.tinted(hub_color));
}

engine::GameObject* rect_child(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                               engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject* obj = parent->create_child(name);
    auto* rt = obj->add_component<engine::RectTransform>();
    rt->pivot = anchor;
    rt->place(anchor, pos, size);
    return obj;
}

engine::GameObject* centred_child(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                                  engine::Vec2 size) {
    engine::GameObject* obj = parent->create_child(name);
    auto* rt = obj->add_component<engine::RectTransform>();
    rt->pivot = {0.5f, 0.5f};
    rt->place({0, 0}, centre, size);
    return obj;
}

engine::GameObject* stretched_child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* obj = parent->create_child(name);
    obj->add_component<engine::RectTransform>()->stretch();
    return obj;
}

engine::Text* add_label(engine::GameObject* obj, const std::string& text, float size, engine::Color color,
                        engine::TextAnchor align) {
    auto* t = obj->add_component<engine::Text>();
    t->text = text;
    t->font_size = size;
    t->color = color;
    t->alignment = align;
    return t;
}

engine::Image* add_panel(engine::GameObject* obj, engine::Color color, float corner_radius) {
    auto* img = obj->add_component<engine::Image>();
    img->color = color;
    img->corner_radius = corner_radius;
    return img;
}

engine::Button* add_button(engine::GameObject* parent, const std::string& name, const std::string& caption,
                           engine::Vec2 centre, engine::Vec2 size, ButtonStyle style, engine::Color color,
                           float caption_size) {
    engine::GameObject* obj = centred_child(parent, name, centre, size);
    engine::Image* face = add_panel(obj, color);
    if (style == ButtonStyle::Secondary) {
        // An outlined button still catches the pointer over its whole face: a faint fill under the edge.
        face->color = {kPanel.r, kPanel.g, kPanel.b, 0.85f};
        engine::GameObject* edge = stretched_child(obj, "Edge");
        engine::Image* line = add_panel(edge, color);
        line->outline_width = 5;
        line->raycast_target = false;
    }
    auto* button = obj->add_component<engine::Button>();
    engine::GameObject* text = stretched_child(obj, "Label");
    add_label(text, caption, caption_size, style == ButtonStyle::Primary ? kText : color);
    return button;
}

}  // namespace game::race_hud_widgets
