// The engine in one file: a scene, a component with a fixed step, a Ref that reads empty once its target
// is destroyed, and a routine that waits on game time. Runs headless at 1/60 s a frame and prints what
// happened; `ctest -R Example` runs it and checks the last line.
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;

// Counts fixed steps (every 0.02 s of game time) and, one second in, destroys the object it watches.
struct Stopwatch : Component {
    int steps = 0;
    Ref<GameObject> target;
    bool target_gone = false;

    void start() override { start_routine(after_one_second()); }
    void fixed_update() override { ++steps; }
    void update() override {
        // A Ref never dangles: once the destroy takes effect at the end of the frame, it reads empty.
        if (!target && !target_gone) {
            target_gone = true;
            std::printf("target gone at %.2f s\n", time().time);
        }
    }

    Routine after_one_second() {
        co_await wait_seconds(1.0);  // game time: resumes on the first frame after 1 s has passed
        std::printf("one second: %d fixed steps\n", steps);
        destroy(target.get());
    }
};

int main() {
    Log::set_echo(false);
    Engine engine;
    Stopwatch* watch = nullptr;
    engine.scenes().register_scene("hello", 0, [&](Scene& scene) {
        GameObject* crate = scene.create_object("Crate");
        watch = scene.create_object("Stopwatch")->add_component<Stopwatch>();
        watch->target = crate;
    });
    engine.scenes().load_scene("hello");
    engine.run_for(2.0);  // frames of 1/60 s: the load happens on the first
    const bool ok = watch->target_gone && watch->steps >= 99 && watch->steps <= 101;
    std::printf("%s: %d fixed steps in 2 s\n", ok ? "hello engine ok" : "hello engine FAILED", watch->steps);
    return ok ? 0 : 1;
}
