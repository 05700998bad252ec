#pragma once
// The frame pacer: how long the last frame took (clamped, so a dragged window or a debugger does not
// make game time leap) and the sleep that holds the loop to its target frame rate.
#include <chrono>

namespace engine {

class FramePacer {
  public:
    /// A frame that took longer than this counts as this long.
    static constexpr double kMaxFrameSeconds = 1.0 / 3.0;

    /// Seconds since the previous frame began (1/60 for the first).
    float begin_frame();
    /// Sleeps until the next frame is due at `fps` frames per second (no wait when fps <= 0).
    void wait(int fps) const;
    /// The next frame is timed as the first one (frames were stopped meanwhile).
    void restart() { started_ = false; }

  private:
    using SteadyClock = std::chrono::steady_clock;
    bool started_ = false;
    SteadyClock::time_point frame_start_;
};

}  // namespace engine
