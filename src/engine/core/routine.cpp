/*
 * Keeps a routine's exception from reaching whoever resumed it by logging it, and records in a
 * waiting routine's promise the kind of wait and the time, frame and pass of its suspension.
 */
#include "engine/core/routine.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        log_line("routine stopped by an exception: ", e.what());
    } catch (...) {
        log_line("routine stopped by an exception");
    }
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    Engine& e = Engine::get();
    p.wait = kind;
    // At game time 10, a wait of 2 seconds gives 12.
    p.wake_time = e.time().time + seconds;
    p.wait_frame = e.time().frame_count;
    p.wait_pass = e.routine_pass();
}

}  // namespace engine
