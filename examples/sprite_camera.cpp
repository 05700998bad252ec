// A window's worth of world: a camera, a sprite (crate.svg, beside this file) and a row of posts. The
// crate slides right for a second and the camera follows it, so the crate stays at the middle of the
// picture while the posts it passed move left. Run with a file name to keep the picture.
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "example.h"

using namespace engine;

// Moves its object right at `speed` units a second of game time.
struct Slide : Component {
    float speed = 3;
    void update() override {
        Vec3 p = transform().position();
        transform().set_position({p.x + speed * time().delta_time, p.y, p.z});
    }
};

// Keeps the camera's x on the target's (late_update runs after every update of the frame).
struct Follow : Component {
    Ref<GameObject> target;
    void late_update() override {
        if (!target) return;
        const Vec3 p = transform().position();
        transform().set_position({target->transform().position().x, p.y, p.z});
    }
};

constexpr Color kPost{0.15f, 0.88f, 1, 1};

int main(int argc, char** argv) {
    Camera* camera = nullptr;
    GameObject* crate = nullptr;
    example::Run run("sprite_camera", 960, 540, [&](Scene& scene) {
        crate = scene.create_object("Crate");
        crate->add_component<SpriteRenderer>(std::string(EXAMPLES_DIR) + "/crate.svg", Vec2{2, 2});
        crate->add_component<Slide>();
        for (int i = -4; i <= 8; ++i) {  // a post every 2 units, its foot under the crate's
            GameObject* post = scene.create_object("Post " + std::to_string(i));
            post->transform().set_position({2.f * static_cast<float>(i), -1.5f, 1});
            post->add_component<ShapeRenderer>(ShapeKind::Rect, Vec2{0.2f, 1}, kPost);
        }
        GameObject* eye = scene.create_object("Main Camera");
        eye->transform().set_position({0, 0, -10});
        camera = eye->add_component<Camera>();
        eye->add_component<Follow>()->target = crate;
    });
    run.seconds(1);
    run.draw();

    const float x = crate->transform().position().x;
    run.check(x > 2.9f && x < 3.1f, "the crate slid 3 units in a second (x " + std::to_string(x) + ")");
    run.check(camera->transform().position().x == x, "the camera is on the crate");
    const Vec2 middle = camera->world_to_screen({x, 0});
    run.check(middle.x == 480 && middle.y == 270, "the crate's centre is the picture's middle");
    run.check(example::looks_like(run.pixel(middle), Color{0.78f, 0.48f, 0, 1}) ||
                  example::looks_like(run.pixel(middle), Color{1, 0.69f, 0.125f, 1}),
              "the crate's art is drawn there");
    const Vec2 passed = camera->world_to_screen({0, -1.5f});  // the post the crate started on
    run.check(passed.x < 480 - 100, "the post it started on has moved left of the middle");
    run.check(example::looks_like(run.pixel(passed), kPost), "and is drawn where the camera puts it");
    return run.finish(argc, argv);
}
