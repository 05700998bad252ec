#pragma once
// Timed routines as C++20 coroutines. A function returning Routine may co_await wait_seconds(t)
// (game time; resumes at the first frame on which t seconds have passed), next_frame() or
// end_of_frame(). Start one with Component::start_routine; it runs at once up to its first wait and
// stops when it returns, when stopped, or when its component's object is deactivated or destroyed.
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/coroutine_compat.h"

namespace engine {

enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame };

class Routine {
  public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double wake_time = 0;     // game time at which a Seconds wait ends
        uint64_t wait_frame = 0;  // frame in which the routine suspended
        uint64_t wait_pass = 0;   // routine pass during or after which it suspended
        bool finished = false;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    /// Hands the coroutine over (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

/// Identifies a started routine; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct WaitAwaiter {
    RoutineWait kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits t seconds of game time (time_scale applies).
inline WaitAwaiter wait_seconds(double t) {
    return {RoutineWait::Seconds, t};
}
/// Resumes in the next frame's routine phase.
inline WaitAwaiter next_frame() {
    return {RoutineWait::NextFrame, 0};
}
/// Resumes after this frame has been rendered.
inline WaitAwaiter end_of_frame() {
    return {RoutineWait::EndOfFrame, 0};
}

}  // namespace engine
