#include "game/look/ui_kit.h"

#include "engine/ui/rect_transform.h"

namespace game::ui_kit {

using engine::GameObject;
using engine::Vec2;

GameObject* rect(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* obj = parent->create_child(name);
    auto* rt = obj->add_component<engine::RectTransform>();
    rt->pivot = pivot;
    rt->place(anchor, pos, size);
    return obj;
}

GameObject* rect_tl(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    return rect(parent, name, {0, 0}, {0, 0}, pos, size);
}

GameObject* pinned(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    return rect(parent, name, anchor, anchor, pos, size);
}

GameObject* centred(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size) {
    return rect(parent, name, {0, 0}, {0.5f, 0.5f}, centre, size);
}

GameObject* stretched(GameObject* parent, const std::string& name, float left, float top, float right,
                      float bottom) {
    GameObject* obj = parent->create_child(name);
    obj->add_component<engine::RectTransform>()->stretch(left, top, right, bottom);
    return obj;
}

engine::Text* label(GameObject* obj, const std::string& text, float size, engine::TextAnchor align,
                    engine::Color color) {
    auto* t = obj->add_component<engine::Text>();
    t->text = text;
    t->font_size = size;
    t->alignment = align;
    t->color = color;
    return t;
}

engine::Text* label_child(GameObject* parent, const std::string& name, const std::string& text, float size,
                          engine::TextAnchor align, engine::Color color) {
    return label(stretched(parent, name), text, size, align, color);
}

engine::Image* fill(GameObject* obj, engine::Color color, float radius, bool catches_pointer) {
    auto* img = obj->add_component<engine::Image>();
    img->color = color;
    img->corner_radius = radius;
    img->raycast_target = catches_pointer;
    return img;
}

engine::Image* picture(GameObject* obj, const std::string& sprite, engine::Color tint) {
    engine::Image* img = fill(obj, tint, 0, false);
    img->sprite = sprite;
    return img;
}

void panel_look(GameObject* obj, float radius) {
    fill(obj, kPanel, radius);
    engine::Image* edge = fill(stretched(obj, "Edge"), kEdge, radius, false);
    edge->outline_width = 3;
}

engine::Image* icon(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                    Vec2 pivot, Vec2 pos, Vec2 size) {
    return picture(rect(parent, name, anchor, pivot, pos, size), sprite);
}

engine::Button* button(GameObject* parent, const std::string& name, const std::string& caption, Vec2 anchor,
                       Vec2 pivot, Vec2 pos, Vec2 size, ButtonStyle style, float font) {
    GameObject* obj = rect(parent, name, anchor, pivot, pos, size);
    switch (style) {
        case ButtonStyle::Primary:
            fill(obj, kAccent, 18);
            break;
        case ButtonStyle::Success:
            fill(obj, kSuccess, 18);
            break;
        case ButtonStyle::Secondary: {
            fill(obj, kPanel, 18);
            engine::Image* edge = fill(stretched(obj, "Edge"), kAccent, 18, false);
            edge->outline_width = 4;
            break;
        }
    }
    auto* b = obj->add_component<engine::Button>();
    label_child(obj, "Label", caption, font);
    return b;
}

engine::Button* tinted_button(GameObject* parent, const std::string& name, const std::string& caption,
                              Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, ButtonStyle style,
                              engine::Color color, float font) {
    GameObject* obj = rect(parent, name, anchor, pivot, pos, size);
    engine::Image* face = fill(obj, color, 18);
    const bool filled = style == ButtonStyle::Primary;
    if (!filled) {
        // An outlined button still catches the pointer over its whole face: a faint fill under the edge.
        face->color = {kPanel.r, kPanel.g, kPanel.b, 0.85f};
        fill(stretched(obj, "Edge"), color, 18, false)->outline_width = 5;
    }
    auto* b = obj->add_component<engine::Button>();
    label_child(obj, "Label", caption, font, engine::TextAnchor::MiddleCenter, filled ? kText : color);
    return b;
}

}  // namespace game::ui_kit
