// The frame timing's figures: nearest-rank percentiles, an exact count and maximum, a fresh start after
// each take, and real frames of the engine counted.
#include <gtest/gtest.h>

#include "engine/core/frame_timing.h"
#include "support/test_engine.h"

namespace {

using engine::FrameTimeStats;
using engine::FrameTiming;

TEST(FrameTiming, PercentilesAreNearestRankAndATakeStartsAfresh) {
    FrameTiming timing;
    for (int ms = 100; ms >= 1; --ms) timing.record(ms);  // the order they come in does not matter
    EXPECT_DOUBLE_EQ(timing.last_ms(), 1);
    const FrameTimeStats first = timing.take_stats();
    EXPECT_EQ(first.frames, 100u);
    EXPECT_DOUBLE_EQ(first.p50_ms, 50);
    EXPECT_DOUBLE_EQ(first.p99_ms, 99);
    EXPECT_DOUBLE_EQ(first.max_ms, 100);

    const FrameTimeStats empty = timing.take_stats();
    EXPECT_EQ(empty.frames, 0u);
    EXPECT_EQ(empty.max_ms, 0);

    timing.record(0.25);
    timing.record(4);
    const FrameTimeStats two = timing.take_stats();
    EXPECT_EQ(two.frames, 2u);
    EXPECT_DOUBLE_EQ(two.p50_ms, 0.25);
    EXPECT_DOUBLE_EQ(two.p99_ms, 4);
    EXPECT_DOUBLE_EQ(two.max_ms, 4);
}

TEST(FrameTiming, MoreFramesThanItKeepsStillCountsAllAndTheMaximum) {
    FrameTiming timing;
    const uint64_t n = FrameTiming::kKeptFrames * 3;
    for (uint64_t i = 0; i < n; ++i) timing.record(i == n - 7 ? 50.0 : i % 10 < 7 ? 1.0 : 2.0);
    const FrameTimeStats s = timing.take_stats();
    EXPECT_EQ(s.frames, n);
    EXPECT_DOUBLE_EQ(s.max_ms, 50);
    EXPECT_DOUBLE_EQ(s.p50_ms, 1);  // 70 % of the frames take 1 ms, 30 % 2 ms: the sample keeps that split
    EXPECT_DOUBLE_EQ(s.p99_ms, 2);
}

TEST(FrameTiming, TheEngineTimesEveryFrameAndAnEarlierStartCounts) {
    testing_support::TestEngine t;
    t.engine.frame_timing().take_stats();
    t.frames(5);
    EXPECT_EQ(t.engine.frame_timing().take_stats().frames, 5u);

    // The window loop starts the clock before it reads input; the frame keeps that start.
    t.engine.frame_timing().begin_frame();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
    while (std::chrono::steady_clock::now() < until) {
    }
    t.frames(1);
    EXPECT_GE(t.engine.frame_timing().last_ms(), 3);
    EXPECT_EQ(t.engine.frame_timing().take_stats().frames, 1u);
}

}  // namespace
