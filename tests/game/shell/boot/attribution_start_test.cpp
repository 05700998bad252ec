// The attribution on the global manager: it connects when first active and again on every return from
// the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/shell/boot/boot_test_support.h"

namespace {

using testing_support::BootEngine;

// Counts exact copies of one log line, first over the whole boot log and then through a moving
// sequence mark. The mark lets every pause and every return be checked on its own, three rounds in
// a row on the same boot, so a connect made at the wrong moment shows up in the step that caused
// it.
int count_lines(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(BootAttribution, ConnectsWhenFirstActiveAndOncePerReturnFromTheBackground) {
    BootEngine boot(engine::PlatformCode::Android);
    EXPECT_EQ(count_lines(boot.log(), "attribution: connected"), 1);
    ASSERT_TRUE(boot.run_until_scene("garage"));

    uint64_t seq = engine::Log::sequence();
    auto new_connects = [&] {
        uint64_t next = 0;
        int n = count_lines(engine::Log::since(seq, &next), "attribution: connected");
        seq = next;
        return n;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        boot.engine.broadcast_pause(true);
        boot.frame();
        EXPECT_EQ(new_connects(), 0) << "going into the background does nothing";
        boot.engine.broadcast_pause(false);
        boot.frame();
        EXPECT_EQ(new_connects(), 1);
    }
}

}  // namespace
