// Routines: started by a component and run at once up to their first wait, resumed by the frame loop
// when their wait is over, and stopped with their owner.
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

RoutineHandle Engine::start_routine(Component* owner, Routine routine) {
    // release() hands the coroutine over, so from here each path must destroy the handle or store
    // it.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner || !owner->game_object().active_in_hierarchy()) {
        log_line("routine not started: its object is inactive");
        h.destroy();
        return {};
    }
    routines_.push_back({next_routine_id_++, h, owner, owner->liveness(), false, false});
    auto it = std::prev(routines_.end());
    const uint64_t id = it->id;
    // Keeps reap_routines() from destroying the coroutine while it executes, should its body stop
    // itself or its owner's routines.
    it->running = true;
    h.resume();
    it->running = false;
    // A body that finished without being stopped is destroyed here; the emptied entry stays until
    // the next reap.
    if (h.promise().finished && !it->stopped) {
        h.destroy();
        it->handle = {};
        it->stopped = true;
    }
    return {id};
}

void Engine::stop_routine(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r.id == handle.id) r.stopped = true;
    reap_routines();
}

void Engine::stop_routines_of(const Component* owner) {
    bool any = false;
    for (auto& r : routines_)
        if (r.owner == owner) r.stopped = any = true;
    if (any) reap_routines();
}

size_t Engine::running_routine_count() const {
    size_t n = 0;
    for (auto& r : routines_)
        if (!r.stopped) ++n;
    return n;
}

void Engine::resume_routines(RoutineWait phase) {
    const uint64_t pass = ++routine_pass_;
    for (auto it = routines_.begin(); it != routines_.end(); ++it) {
        RoutineEntry& r = *it;
        if (r.stopped || r.running || !r.handle) continue;
        if (r.owner_alive.expired()) {
            r.stopped = true;
            continue;
        }
        auto& p = r.handle.promise();
        if (p.wait_pass >= pass) continue;  // suspended during this pass
        bool due = false;
        if (phase == RoutineWait::EndOfFrame) {
            due = p.wait == RoutineWait::EndOfFrame;
        } else {
            // With wait_frame 10, a NextFrame wait is over in frame 11. A Seconds wait needs the
            // later frame as well as its wake time, so even one whose time has already come holds
            // until frame 11.
            if (p.wait == RoutineWait::NextFrame)
                due = time_.frame_count > p.wait_frame;
            else if (p.wait == RoutineWait::Seconds)
                due = time_.frame_count > p.wait_frame && time_.time + kTimeEpsilon >= p.wake_time;
        }
        if (!due) continue;
        r.running = true;
        r.handle.resume();
        r.running = false;
        // Only marked: erasing here would invalidate the iterator the loop stands on.
        if (p.finished) r.stopped = true;
    }
}

void Engine::reap_routines() {
    for (auto it = routines_.begin(); it != routines_.end();) {
        // A running entry is left for a later reap, since destroying a coroutine that is not
        // suspended is undefined behaviour.
        if (it->stopped && !it->running) {
            if (it->handle) it->handle.destroy();
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
