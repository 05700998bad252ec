#include "game/garage/part_buttons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/garage/main_menu.h"

namespace game {
namespace {

// Reference units. Dots close together (the wing, the trunk and the tail light) get smaller buttons, so
// no two overlap; a finger picks a part by the car's areas, which are larger.
constexpr float kButtonSize = 64, kSmallestButton = 24;

}  // namespace

void PartButtons::on_enable() {
    for (const Spot& s : spots_)
        if (s.button) engine::destroy(s.button.get());
    spots_.clear();
    engine::GameObject* car = menu ? menu->car.get() : nullptr;
    engine::Transform* parts = car ? car->transform().find("parts") : nullptr;
    if (!parts) return;
    for (int i = 0; i < parts->child_count(); ++i) {
        engine::GameObject& part = parts->child(i)->game_object();
        const std::string kind = part.name();
        engine::GameObject* obj = game_object().create_child("SetTuningPart " + kind);
        auto* rt = obj->add_component<engine::RectTransform>();
        rt->pivot = {0.5f, 0.5f};
        rt->place({0, 0}, {0, 0}, {kButtonSize, kButtonSize});
        auto* image = obj->add_component<engine::Image>();
        image->color = {1, 1, 1, 0};  // catches the pointer, draws nothing
        auto* button = obj->add_component<engine::Button>();
        button->on_click.add_listener([m = menu, kind] {
            if (m) m->PickPart(kind);
        });
        spots_.push_back({obj, &part});
    }
    late_update();
}

void PartButtons::late_update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    std::vector<engine::Vec2> at;
    for (const Spot& s : spots_) at.push_back(screen_point(s, *camera));
    for (size_t i = 0; i < spots_.size(); ++i) {
        float size = kButtonSize;
        for (size_t j = 0; j < at.size(); ++j)
            if (j != i)
                size = std::min(size, std::max(std::abs(at[j].x - at[i].x), std::abs(at[j].y - at[i].y)) - 1);
        place(spots_[i], at[i], std::max(size, kSmallestButton));
    }
}

engine::Vec2 PartButtons::screen_point(const Spot& spot, const engine::Camera& camera) {
    if (!spot.part) return {};
    // On the part's pulsing dot (the centre of its area), where the markers put one.
    const engine::Transform* dot = spot.part->transform().find("marker");
    const engine::Vec3 at = (dot ? *dot : spot.part->transform()).position();
    return engine::Canvas::to_reference(camera.world_to_screen({at.x, at.y}));
}

void PartButtons::place(const Spot& spot, engine::Vec2 point, float size) {
    if (!spot.button || !spot.part) return;
    if (auto* rt = spot.button->get_component<engine::RectTransform>()) {
        rt->anchored_position = point;
        rt->size_delta = {size, size};
    }
    spot.button->set_active(spot.part->active_in_hierarchy());
}

}  // namespace game
