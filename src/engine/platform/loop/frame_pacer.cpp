#include "engine/platform/loop/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace engine {

float FramePacer::begin_frame() {
    const auto now = SteadyClock::now();
    const double dt = started_ ? std::chrono::duration<double>(now - frame_start_).count() : 1.0 / 60.0;
    started_ = true;
    frame_start_ = now;
    return static_cast<float>(std::clamp(dt, 0.0, kMaxFrameSeconds));
}

void FramePacer::wait(int fps) const {
    if (fps <= 0) return;
    const auto due = frame_start_ + std::chrono::duration_cast<SteadyClock::duration>(
                                        std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(due);
}

}  // namespace engine
