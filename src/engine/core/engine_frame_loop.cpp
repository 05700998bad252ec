// The frame loop: the frame order of engine.h, the fixed steps within a frame, and the passes over the
// components that override each hook.
#include "engine/core/clock.h"
#include "engine/core/engine.h"

namespace engine {

void Engine::frame(float real_dt) {
    frame_timing_.begin_frame();
    if (auto due = scenes_.take_due_load()) switch_scene(*due);

    time_.unscaled_delta_time = real_dt;
    time_.unscaled_time += real_dt;
    // A simulated device clock runs with the game's frames, not with a simulation's beside them (a
    // headless quarter mile stepped from the garage would bring a timed install's end nearer).
    if (!beside_) Clock::tick(real_dt);
    time_.delta_time = real_dt * time_.time_scale;
    time_.time += time_.delta_time;
    ++time_.frame_count;

    fixed_accumulator_ += time_.delta_time;
    int steps = 0;
    while (fixed_accumulator_ + kTimeEpsilon >= time_.fixed_delta_time && steps < kMaxFixedStepsPerFrame) {
        fixed_accumulator_ -= time_.fixed_delta_time;
        fixed_step();
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) fixed_accumulator_ = 0;

    run_starts();
    run_pass(updates_, &Component::update);
    run_pass(late_updates_, &Component::late_update);

    resume_routines(RoutineWait::Seconds);
    if (render_hook_) render_hook_();
    resume_routines(RoutineWait::EndOfFrame);
    reap_routines();

    process_destroys(false);
    if (auto* active = scenes_.active_scene()) ++active->frames_run_;
    for (auto& hook : end_hooks_) hook();
    frame_timing_.end_frame();
}

void Engine::run_for(double seconds) {
    const double end = time_.unscaled_time + seconds - kTimeEpsilon;
    while (time_.unscaled_time < end) frame(1.f / 60.f);
}

void Engine::fixed_step() {
    time_.in_fixed_step = true;
    const float frame_delta = time_.delta_time;
    time_.delta_time = time_.fixed_delta_time;
    time_.fixed_time += time_.fixed_delta_time;

    run_starts();
    run_pass(fixed_updates_, &Component::fixed_update);
    if (Scene* s = scenes_.active_scene()) {
        for (SceneSystem* sys : s->systems()) sys->fixed_step(time_.fixed_delta_time);
        for (SceneSystem* sys : s->systems()) sys->after_fixed_step();
    }
    time_.delta_time = frame_delta;
    time_.in_fixed_step = false;
}

void Engine::run_starts() {
    live_objects();
    if (starts_.live.empty()) return;
    starts_.running.assign(starts_.live.begin(), starts_.live.end());
    for (Component* c : starts_.running)
        if (!c->started_ && c->is_active_and_enabled()) {
            c->started_ = true;
            c->start();
        }
    // Everything listed is active and enabled (a change to that rebuilds the list), so all have started
    // unless a start() changed the structure, which rebuilt the list already.
    if (cached_version_ == structure_version_) starts_.live.clear();
}

void Engine::run_pass(Pass& pass, void (Component::*hook)()) {
    live_objects();
    pass.running.assign(pass.live.begin(), pass.live.end());
    // The list holds the enabled components of active objects as of this structure version; only after
    // a change made during the pass (every activation, enabling and destroy is one; versions never
    // repeat) are they asked again. This spares reading each owner, a cache miss per component.
    const uint64_t listed = structure_version_;
    for (Component* c : pass.running) {
        if (!c->started_) continue;
        if (structure_version_ != listed && !c->is_active_and_enabled()) continue;
        (c->*hook)();
    }
}

}  // namespace engine
