#include "engine/core/frame_timing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// The value at rank ceil(q × n) of the first n samples (nearest rank); reorders them.
double nearest_rank(float* samples, size_t n, double q) {
    const size_t rank = std::clamp<size_t>(static_cast<size_t>(std::ceil(q * static_cast<double>(n))), 1, n);
    std::nth_element(samples, samples + rank - 1, samples + n);
    return samples[rank - 1];
}

}  // namespace

void FrameTiming::begin_frame() {
    if (running_) return;
    running_ = true;
    start_ = Clock::now();
}

void FrameTiming::end_frame() {
    if (!running_) return;
    running_ = false;
    record(std::chrono::duration<double, std::milli>(Clock::now() - start_).count());
}

void FrameTiming::record(double ms) {
    last_ms_ = ms;
    max_ms_ = std::max(max_ms_, ms);
    if (frames_ < kKeptFrames) {
        kept_[frames_] = static_cast<float>(ms);
    } else {
        // Reservoir sampling: frame k (counted from 0) replaces a kept one with chance kKeptFrames / (k + 1).
        sample_state_ ^= sample_state_ << 13;
        sample_state_ ^= sample_state_ >> 7;
        sample_state_ ^= sample_state_ << 17;
        const uint64_t slot = sample_state_ % (frames_ + 1);
        if (slot < kKeptFrames) kept_[slot] = static_cast<float>(ms);
    }
    ++frames_;
}

FrameTimeStats FrameTiming::take_stats() {
    FrameTimeStats stats;
    stats.frames = frames_;
    if (frames_ > 0) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(frames_, kKeptFrames));
        stats.max_ms = max_ms_;
        // The kept lengths are floats: keep their rounding from lifting a percentile past the maximum.
        stats.p50_ms = std::min(max_ms_, nearest_rank(kept_.get(), n, 0.50));
        stats.p99_ms = std::min(max_ms_, nearest_rank(kept_.get(), n, 0.99));
    }
    frames_ = 0;
    max_ms_ = 0;
    return stats;
}

}  // namespace engine
