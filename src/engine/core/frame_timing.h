#pragma once
// FrameTiming: how long the game thread works on each frame (input, fixed steps, updates, drawing
// submission; not the wait for the display), and the spread of those lengths since the last look.
// Recording a frame costs two clock reads and a store into a buffer sized once, so it never allocates.
#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

struct FrameTimeStats {
    uint64_t frames = 0;  ///< frames recorded since the previous take
    double p50_ms = 0;    ///< median frame length, milliseconds
    double p99_ms = 0;    ///< 99th percentile (nearest rank), milliseconds
    double max_ms = 0;    ///< longest frame, milliseconds
};

class FrameTiming {
  public:
    /// Frames whose exact lengths are kept between takes; past this a uniform sample of them is kept,
    /// so the percentiles stay fair while the count and the maximum stay exact.
    static constexpr size_t kKeptFrames = 1 << 15;

    /// Starts the clock on a frame's work. A second call before end_frame() keeps the first start, so
    /// the window loop can start it before reading input and the engine's frame does not move it.
    void begin_frame();
    /// Stops the clock and records the frame; without a begin_frame() it does nothing.
    void end_frame();
    /// Records a frame of `ms` milliseconds (what end_frame() does with the measured length).
    void record(double ms);

    /// The game thread's work in the last recorded frame, milliseconds.
    double last_ms() const { return last_ms_; }
    /// The figures since the previous take (or since start), then starts afresh.
    FrameTimeStats take_stats();

  private:
    using Clock = std::chrono::steady_clock;
    bool running_ = false;
    Clock::time_point start_;
    double last_ms_ = 0;
    double max_ms_ = 0;
    uint64_t frames_ = 0;
    uint64_t sample_state_ = 0x9E3779B97F4A7C15ull;
    std::unique_ptr<float[]> kept_ = std::make_unique<float[]>(kKeptFrames);  // off the stack: 128 KB
};

}  // namespace engine
