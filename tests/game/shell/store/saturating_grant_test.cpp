// Every grant saturates: an edited save holding the largest int gets its video, daily claim, double,
// gem or advert count added without turning negative.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "game/garage/garage_test_support.h"
#include "game/rewards/daily_reward.h"
#include "game/rewards/rewards_test_support.h"
#include "game/shell/store/saturating_grant.h"

namespace {
using testing_support::GarageRig;
using testing_support::RewardsRig;

TEST(SaturatingGrants, TheHelperHoldsTheIntRangeBothWays) {
    GarageRig rig;
    const struct {
        int start;
        int64_t delta;
        int sum;
    } cases[] = {{INT_MAX, 250, INT_MAX}, {INT_MAX - 100, 250, INT_MAX}, {100, 250, 350},
                 {INT_MIN, -1, INT_MIN},  {INT_MIN, INT64_MAX, INT_MAX}, {-5, 5, 0},
                 {0, INT64_MIN, INT_MIN}};
    for (const auto& c : cases) {
        rig.store().SetInt("Cash", c.start);
        EXPECT_EQ(game::add_int("Cash", c.delta), c.sum) << c.start << " + " << c.delta;
        EXPECT_EQ(rig.store().GetInt("Cash"), c.sum);
    }
}

TEST(SaturatingGrants, NoGrantWrapsAStoredMaximum) {
    struct Case {
        const char* grant;
        const char* key;
        std::function<void(RewardsRig&)> give;
        int after;  // what the key holds afterwards
    };
    const std::vector<Case> cases = {
        {"garage cash video", "Cash", [](RewardsRig& r) { r.menu().Watch_Video_Ad(); }, INT_MAX},
        // At the top level the bar stays full (50 levels of 500).
        {"garage experience video", "Exp", [](RewardsRig& r) { r.menu().Watch_Video_Ad_XP(); }, 25000},
        {"daily claim", "Cash", [](RewardsRig& r) { r.calendar().Claim(0); }, INT_MAX},
        {"daily claim and its double", "Cash",
         [](RewardsRig& r) {
             r.calendar().Claim(0);
             r.calendar().Claim(0);
         },
         INT_MAX},
        {"car advert count", "Silvia S15 VertexAdsWatched",
         [](RewardsRig& r) {
             r.menu().Back();
             r.menu().GoGarage();
             r.menu().NextCar();
             r.run(0.3);
             r.menu().Watch_Pay_Ad();
         },
         INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grant);
        RewardsRig rig(engine::PlatformCode::DesktopDevHost, false);
        rig.store().SetInt("NewGame", 1);
        rig.store().SetInt("NewLevel", 1);
        rig.store().SetInt("Level", 50);  // the top level: the experience bar cannot roll over
        rig.store().SetInt(c.key, INT_MAX);
        rig.start_garage();
        c.give(rig);
        rig.run(0.1);
        EXPECT_EQ(rig.store().GetInt(c.key), c.after);
        EXPECT_GE(rig.store().GetInt("Cash"), 0);
    }
}

}  // namespace
