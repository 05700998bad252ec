// The wall clock and its time stamps: real calendar dates only, and a clock that never reads outside
// the years a stamp can hold, so whatever is written from it reads back.
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using engine::Clock;

struct SimulatedClock {
    SimulatedClock() { Clock::use_simulated(true); }
    ~SimulatedClock() { Clock::reset(); }
};

TEST(Clock, TimeStampsAreRealCalendarDates) {
    const struct {
        const char* text;
        bool real;
    } cases[] = {
        {"29/02/2028 12:00:00", true},   // a leap year
        {"29/02/2000 12:00:00", true},   // divisible by 400
        {"29/02/2027 12:00:00", false},  // not a leap year
        {"29/02/1900 12:00:00", false},  // divisible by 100, not by 400
        {"31/04/2026 12:00:00", false},  // April has 30 days
        {"30/04/2026 12:00:00", true},  {"31/12/2026 12:00:00", true},
        {"32/01/2026 12:00:00", false}, {"00/01/2026 12:00:00", false},
        {"15/13/2026 12:00:00", false}, {"15/00/2026 12:00:00", false},
        {"15/06/0000 12:00:00", false},  // there is no year 0
        {"01/01/0001 00:00:00", true},  {"31/12/9999 23:59:59", true},
        {"15/06/2026 24:00:00", false}, {"15/06/2026 23:60:00", false},
        {"15/06/2026 23:59:60", false}, {"01/01/10000 00:00:00", false},  // five digits
        {"1/1/2026 12:00:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = engine::parse_timestamp(c.text);
        EXPECT_EQ(parsed.has_value(), c.real);
        if (parsed) {
            EXPECT_EQ(engine::format_timestamp(*parsed), c.text);
        }
    }
    EXPECT_EQ(engine::parse_timestamp("01/03/2028 00:00:00").value() -
                  engine::parse_timestamp("28/02/2028 00:00:00").value(),
              2 * 86400)
        << "the 29th lies between";
}

TEST(Clock, AClockBeyondTheYearsAStampHoldsReadsAsTheNearestEnd) {
    EXPECT_EQ(engine::kEarliestMoment, engine::naive_from_civil(1, 1, 1, 0, 0, 0));
    EXPECT_EQ(engine::kLatestMoment, engine::naive_from_civil(9999, 12, 31, 23, 59, 59));
    SimulatedClock simulated;
    Clock::set(*engine::parse_timestamp("31/12/9999 23:00:00"));
    Clock::advance(2 * 3600);  // would be 01/01/10000 01:00:00
    EXPECT_EQ(engine::format_timestamp(Clock::now()), "31/12/9999 23:59:59");
    EXPECT_TRUE(engine::parse_timestamp(engine::format_timestamp(Clock::now())));
    Clock::advance(-2 * 3600);  // back inside: the clock runs from there again
    EXPECT_EQ(engine::format_timestamp(Clock::now()), "31/12/9999 23:00:00");
    Clock::set(*engine::parse_timestamp("01/01/0001 00:30:00"));
    Clock::advance(-3600);
    EXPECT_EQ(engine::format_timestamp(Clock::now()), "01/01/0001 00:00:00");
    // A moment computed past the end (a reminder 720 hours after the last day) is written as the end.
    EXPECT_EQ(engine::format_timestamp(engine::kLatestMoment + 720 * 3600), "31/12/9999 23:59:59");
    EXPECT_EQ(engine::format_timestamp(engine::kEarliestMoment - 1), "01/01/0001 00:00:00");
}

}  // namespace
