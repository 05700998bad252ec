#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "engine/core/random.h"

using engine::Random;

namespace {

// A seed's first draws, fixed: every build of the game (native and web) must give these numbers, so the
// same seed picks the same opponents, tunings and texts everywhere.
TEST(RandomTest, SeedGivesTheSameDrawsInEveryBuild) {
    Random::seed(20261224u);
    std::vector<int> picks;
    for (int i = 0; i < 6; ++i) picks.push_back(Random::range(0, 8));
    EXPECT_EQ(picks, (std::vector<int>{2, 3, 6, 6, 2, 2}));
    std::vector<int> revs;
    for (int i = 0; i < 4; ++i) revs.push_back(Random::range(-500, 500));
    EXPECT_EQ(revs, (std::vector<int>{-254, -303, 229, -277}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Random::range(-5, 5), -4);
    EXPECT_EQ(Random::range(50.f, 100.f), 63.9875526f);
    EXPECT_EQ(Random::range(50.f, 100.f), 61.6343689f);
    EXPECT_EQ(Random::range(50.f, 100.f), 69.8153915f);
}

TEST(RandomTest, RangesKeepTheirBounds) {
    Random::seed(7u);
    bool low_seen = false, high_seen = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(-2, 3);  // upper end excluded
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        low_seen |= v == -2;
        high_seen |= v == 2;
    }
    EXPECT_TRUE(low_seen && high_seen);
    EXPECT_EQ(Random::range(4, 4), 4);
    EXPECT_EQ(Random::range(9, 3), 9);
    EXPECT_EQ(Random::range(2.5f, 1.f), 2.5f);
    // The widest range an int allows does not overflow.
    for (int i = 0; i < 100; ++i) {
        const int v = Random::range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
    std::mt19937 gen(3u);
    bool any_negative = false;
    for (int i = 0; i < 100; ++i) any_negative |= engine::uniform_int(gen, INT_MIN, INT_MAX) < 0;
    EXPECT_TRUE(any_negative);
}

TEST(RandomTest, RealRangeFromWordsStaysBelowItsTop) {
    // A generator that gives its largest word: the half-open range still excludes its top.
    struct Largest {
        static constexpr uint32_t min() { return 0; }
        static constexpr uint32_t max() { return 0xFFFFFFFFu; }
        uint32_t operator()() { return max(); }
    } largest;
    EXPECT_LT(engine::uniform_real(largest, -0.5f, 0.5f), 0.5f);
    std::minstd_rand gen(1u);
    for (int i = 0; i < 1000; ++i) {
        const float v = engine::uniform_real(gen, -0.5f, 0.5f);
        ASSERT_GE(v, -0.5f);
        ASSERT_LT(v, 0.5f);
    }
}

#if defined(__GLIBCXX__)
// GCC's library maps words the same way, so native runs kept the draws they had before.
TEST(RandomTest, NativeDrawsMatchGccLibraryDistributions) {
    const std::pair<int, int> ranges[] = {{0, 1},          {0, 7}, {-500, 499},        {-5, 4},
                                          {0, 2},          {1, 1}, {INT_MIN, INT_MAX}, {0, 1'000'000'006},
                                          {-3, 0x7FFFFFF0}};
    for (auto [a, b] : ranges) {
        std::mt19937 ours(99u), theirs(99u);
        std::uniform_int_distribution<int> dist(a, b);
        for (int i = 0; i < 20000; ++i)
            ASSERT_EQ(engine::uniform_int(ours, a, b), dist(theirs)) << a << ".." << b;
    }
    std::minstd_rand ours(0x5EED), theirs(0x5EED);
    std::uniform_real_distribution<float> spread(-0.5f, 0.5f);
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(engine::uniform_real(ours, -0.5f, 0.5f), spread(theirs));
}
#endif

}  // namespace
