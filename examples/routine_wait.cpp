// A routine and its timed waits: a start tree lights its three lamps half a second apart, written as
// one function that waits between the steps. The waits are on game time, so a slowed clock
// (time_scale 0.5) stretches the second half; a routine whose object is switched off stops there.
#include <cmath>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "example.h"

using namespace engine;

constexpr Color kDark{0.04f, 0.05f, 0.09f, 1}, kAmber{1, 0.69f, 0.125f, 1};

struct StartTree : Component {
    std::vector<ShapeRenderer*> lamps;
    double started_at = 0;
    std::vector<double> lit_at;  ///< game time at which each lamp came on

    void start() override {
        started_at = time().time;
        start_routine(count_down());
    }
    Routine count_down() {
        for (ShapeRenderer* lamp : lamps) {
            co_await wait_seconds(0.5);  // resumes on the first frame at least 0.5 s of game time on
            lamp->color = kAmber;
            lit_at.push_back(time().time);
        }
    }
};

int main(int argc, char** argv) {
    StartTree* tree = nullptr;
    StartTree* switched_off = nullptr;
    example::Run run("routine_wait", 960, 540, [&](Scene& scene) {
        GameObject* eye = scene.create_object("Main Camera");
        eye->transform().set_position({0, 0, -10});
        eye->add_component<Camera>();
        for (int t = 0; t < 2; ++t) {
            GameObject* obj = scene.create_object(t == 0 ? "Tree" : "Spare tree");
            auto* lights = obj->add_component<StartTree>();
            for (int i = 0; i < 3; ++i) {
                GameObject* lamp = obj->create_child("Lamp " + std::to_string(i));
                lamp->transform().set_position({t == 0 ? -2.f : 2.f, 2.f - 2.f * static_cast<float>(i), 0});
                lights->lamps.push_back(
                    lamp->add_component<ShapeRenderer>(ShapeKind::Circle, Vec2{1.5f, 1.5f}, kDark));
            }
            (t == 0 ? tree : switched_off) = lights;
        }
    });
    run.seconds(0.75);
    switched_off->game_object().set_active(false);  // its routine ends with it
    run.check(tree->lit_at.size() == 1 && switched_off->lit_at.size() == 1,
              "at 0.75 s each tree has one lamp lit");
    run.engine.time().time_scale = 0.5f;  // from here half a second of game time takes a second
    run.seconds(1.1);
    run.check(tree->lit_at.size() == 2, "1.1 s later, on the slowed clock, the second lamp is lit");
    run.seconds(1);
    run.draw();
    run.check(tree->lit_at.size() == 3, "and a second after that the third");
    bool apart = tree->lit_at.size() == 3;
    for (size_t i = 0; apart && i < 3; ++i) {
        const double want = tree->started_at + 0.5 * static_cast<double>(i + 1);
        apart = tree->lit_at[i] >= want - 1e-9 && tree->lit_at[i] < want + 1.0 / 60;
    }
    run.check(apart, "each came on the first frame half a second of game time after the one before");
    run.check(switched_off->lit_at.size() == 1, "the tree that was switched off lit no more");
    return run.finish(argc, argv);
}
