// The roster's ladder on the real race strip: driven by the autopilot, each dearer car covers the
// quarter mile strictly quicker than the one before it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/race/race_read_support.h"

namespace {

using race_read_testing::race_to_results;
using testing_support::RaceEngine;

TEST(RaceReadRoster, EachDearerCarIsStrictlyQuickerOverTheStripThanTheOneBefore) {
    // In roster order, which is price order.
    const std::vector<std::string> order = {"Kestrel Wagon", "Silvia S15 Vertex", "Tempest RS",
                                            "Brawler V8",    "Ronin GT4",         "Arcadia ZR",
                                            "Halcyon X",     "Solaris V12"};
    float previous_time = 1e9f;
    int previous_price = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        RaceEngine race("1_NightCity", 1,
                        [&] { game::ProgressStore::instance().SetInt("Car", static_cast<int>(i)); });
        ASSERT_EQ(game::CarList::Instance()->carList.size(), order.size()) << "every car of data/cars.json";
        ASSERT_EQ(race.player()->game_object().name(), order[i]);
        const int price = race.player()->price;
        race_to_results(race);
        ASSERT_TRUE(race.hud()->Rewarded);
        const float time = race.hud()->timer;
        std::printf("%-18s %6d$  %.3f s  trap %.1f\n", order[i].c_str(), price, static_cast<double>(time),
                    static_cast<double>(race.hud()->run.samples.back().speed));
        EXPECT_GT(price, previous_price) << "the roster is in price order";
        EXPECT_LT(time, previous_time) << "a dearer car is quicker";
        previous_time = time;
        previous_price = price;
    }
}

}  // namespace
