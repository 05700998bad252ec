#include "game/race/car_scaling.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/wheel_joint2d.h"

namespace game {

void scale_car(engine::GameObject& car_root, engine::Vec3 factor) {
    engine::Transform& t = car_root.transform();
    const engine::Vec3 s = t.local_scale();
    t.set_local_scale({s.x * factor.x, s.y * factor.y, s.z * factor.z});

    for (engine::Collider2D* c : car_root.get_components_in_children<engine::Collider2D>()) c->refresh();
    // Each wheel sits on its anchor: its own centre is the joint's other end, wherever it stands now.
    for (engine::WheelJoint2D* j : car_root.get_components<engine::WheelJoint2D>()) {
        const engine::Vec2 a = j->anchor();
        j->set_connected_anchor({0, 0});
        j->set_anchor({a.x * factor.x, a.y * factor.y});
    }
}

}  // namespace game
