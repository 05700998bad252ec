#include "game/race/cam1.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace game {

void cam1::awake() {
    thisCam = get_component<engine::Camera>();
}

void cam1::fixed_update() {
    if (held) return;
    if (!car)
        if (engine::GameObject* player = engine::find_with_tag("Player")) car = player;
    if (car) {
        const engine::Vec3 p = car->transform().position();
        transform().set_position({p.x + xoffset + 3, p.y + yoffset, p.z - 10});
    }
    if (cinematic) xoffset -= 0.07f;
}

void cam1::update() {
    // Development fly-by: the camera jumps ahead and the car drives through the picture from the right.
    if (engine::Input::key_down("V")) {
        cinematic = true;
        xoffset += 10;
    }
}

void cam1::CameraAnimation() {
    // Two pulses running together would both write the size, so the earlier one is stopped first.
    if (corutineCaeraPushBack) stop_routine(corutineCaeraPushBack);
    corutineCaeraPushBack = start_routine(zoom_routine());
}

engine::Routine cam1::zoom_routine() {
    if (!thisCam) co_return;
    thisCam->orthographic_size = 6;
    co_await engine::wait_seconds(0.1);
    for (int i = 0; i < 10; ++i) {
        co_await engine::end_of_frame();
        // The camera may disappear while the routine is waiting, so it is tested again after each
        // frame.
        if (!thisCam) co_return;
        thisCam->orthographic_size = engine::move_toward_rate(thisCam->orthographic_size, 8, 0.3f);
    }
    for (int i = 0; i < 100; ++i) {
        co_await engine::end_of_frame();
        if (!thisCam) co_return;
        thisCam->orthographic_size = engine::move_toward_rate(thisCam->orthographic_size, 6, 0.03f);
    }
}

}  // namespace game
