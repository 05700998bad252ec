// Touch and keys as a game reads them each frame: a marker jumps to where a finger lands (the touch's
// pixels turned into world units by the camera) and follows it as it drags; held arrow keys move a
// block, and Space counts presses, once per press however long it is held.
#include <cmath>

#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "example.h"

using namespace engine;

struct Controls : Component {
    Ref<Camera> camera;
    Ref<GameObject> marker, block;
    int touches_begun = 0, touches_ended = 0, jumps = 0;

    void update() override {
        for (const Touch& touch : Input::touches()) {
            touches_begun += touch.phase == TouchPhase::Began;
            touches_ended += touch.phase == TouchPhase::Ended;
            if (touch.phase != TouchPhase::Ended)
                marker->transform().set_position(camera->screen_to_world(touch.position));
        }
        const float step = 2 * time().delta_time;  // two units a second while held
        const Vec3 p = block->transform().position();
        block->transform().set_position(
            {p.x + (Input::key("Right") ? step : 0) - (Input::key("Left") ? step : 0), p.y, p.z});
        jumps += Input::key_down("Space");
    }
};

int main(int argc, char** argv) {
    Controls* controls = nullptr;
    example::Run run("touch_keys", 960, 540, [&](Scene& scene) {
        GameObject* eye = scene.create_object("Main Camera");
        eye->transform().set_position({0, 0, -10});
        auto* camera = eye->add_component<Camera>();
        GameObject* marker = scene.create_object("Marker");
        marker->add_component<ShapeRenderer>(ShapeKind::Circle, Vec2{0.6f, 0.6f}, Color{0.15f, 0.88f, 1, 1});
        GameObject* block = scene.create_object("Block");
        block->transform().set_position({-4, -3, 0});
        block->add_component<ShapeRenderer>(ShapeKind::Rect, Vec2{1.5f, 1}, Color{1, 0.23f, 0.67f, 1});
        controls = scene.create_object("Controls")->add_component<Controls>();
        controls->camera = camera;
        controls->marker = marker;
        controls->block = block;
    });
    ScriptedInput fingers;
    const int finger = fingers.press({720, 135});  // output pixels: three quarters across, a quarter down
    run.frames(1);
    const Vec3 landed = controls->marker->transform().position();
    run.check(std::fabs(landed.x - 4.44f) < 0.02f && std::fabs(landed.y - 2.5f) < 0.02f,
              "the marker jumped under the finger (world " + std::to_string(landed.x) + ", " +
                  std::to_string(landed.y) + ")");
    fingers.move(finger, {780, 270});
    run.frames(1);
    run.check(std::fabs(controls->marker->transform().position().y) < 0.02f, "and followed it down the drag");
    fingers.release(finger, {780, 270});
    run.frames(2);
    run.check(controls->touches_begun == 1 && controls->touches_ended == 1, "one touch began and one ended");

    fingers.key("Right", true);
    run.seconds(1);
    fingers.key("Right", false);
    run.frames(1);
    const float x = controls->block->transform().position().x;
    run.check(std::fabs(x - -2) < 0.05f,
              "a second of Right moved the block 2 units (x " + std::to_string(x) + ")");
    for (int i = 0; i < 3; ++i) {
        fingers.key("Space", true);
        run.frames(i == 1 ? 30 : 1);  // the second press is held for half a second
        fingers.key("Space", false);
        run.frames(1);
    }
    run.check(controls->jumps == 3,
              "three Space presses counted three times (" + std::to_string(controls->jumps) + ")");
    run.draw();
    return run.finish(argc, argv);
}
