/*
 * Checks that floats turn into the expected text and that text turns back into the same float. A
 * fixed table pins exact spellings, random bit patterns test the round trip, and where the GNU C++
 * library is in use each text is compared with what std::to_chars writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/float_text.h"

#if defined(__GLIBCXX__)
#include <charconv>
#endif

namespace {

struct FloatCase {
    float value;
    // Plain or exponent form, whichever is shorter, with plain winning a tie: 0.0001 becomes
    // "1e-04", but 0.001 stays plain because "1e-03" is just as long.
    const char* shortest;
    // Never uses an exponent, so large values show the float's exact integer: 1e16f prints as
    // 10000000272564224.
    const char* fixed;
};

// What `get KEY` and the garage's power label print; both builds must print exactly these.
TEST(FloatTextTest, WritesTheShortestTextThatReadsBack) {
    const FloatCase cases[] = {
        {0.1f, "0.1", "0.1"},
        {150.f, "150", "150"},
        {-2.5f, "-2.5", "-2.5"},
        {2.f / 3, "0.6666667", "0.6666667"},
        {0.0001f, "1e-04", "0.0001"},
        {0.001f, "0.001", "0.001"},
        {1e10f, "1e+10", "10000000000"},
        {123456789.f, "123456792", "123456792"},
        {1e16f, "1e+16", "10000000272564224"},
        {3.4028235e38f, "3.4028235e+38", "340282346638528859811704183484516925440"},
        {1e-45f, "1e-45", "0.000000000000000000000000000000000000000000001"},
        {0.f, "0", "0"},
        {-0.f, "-0", "-0"},
        {std::numeric_limits<float>::infinity(), "inf", "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf", "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan", "nan"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(engine::format_shortest(c.value), c.shortest);
        EXPECT_EQ(engine::format_shortest_fixed(c.value), c.fixed);
    }
}

TEST(FloatTextTest, ReadsWholeNumbersOnly) {
    const std::pair<const char*, double> good[] = {
        {"12.5", 12.5}, {"-3", -3},     {".5", 0.5},       {"5.", 5},
        {"3e-2", 0.03}, {"1E+3", 1000}, {"inf", INFINITY}, {"-Infinity", -INFINITY}};
    for (auto [text, want] : good) {
        float f = 0;
        double d = 0;
        EXPECT_TRUE(engine::parse_float(text, f)) << text;
        EXPECT_TRUE(engine::parse_double(text, d)) << text;
        // The float result must be the float nearest to the wanted double, as for 0.03, which
        // neither type holds exactly.
        EXPECT_EQ(f, static_cast<float>(want)) << text;
        EXPECT_EQ(d, want) << text;
    }
    // Kept out of the table because NaN does not compare equal to itself.
    float nan = 0;
    EXPECT_TRUE(engine::parse_float("nan", nan));
    EXPECT_TRUE(std::isnan(nan));
    // The whole text must be a number, so spaces, suffixes and a leading plus are refused. "1e99"
    // is well formed but too large for a float; the double parser accepts it below.
    const char* bad[] = {"",    "-",    ".",    "+1",  " 1",   "1 ",  "1e",
                         "1e+", "0x10", "1.5f", "abc", "nan(", "1,5", "1e99"};
    for (const char* text : bad) {
        // A start value no text here would produce, to show that a failed parse leaves the output
        // untouched.
        float f = 42;
        EXPECT_FALSE(engine::parse_float(text, f)) << text;
        EXPECT_EQ(f, 42) << "left alone: " << text;
    }
    double d = 0;
    EXPECT_TRUE(engine::parse_double("1e99", d));
    EXPECT_FALSE(engine::parse_double("1e999", d));
}

TEST(FloatTextTest, EveryTextReadsBackAsItsFloat) {
    std::mt19937 gen(5u);
    for (int i = 0; i < 20000; ++i) {
        const uint32_t bits = gen();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // The text "nan" does not carry a NaN's payload bits, so the bit comparison below could
        // not hold.
        if (std::isnan(value)) continue;
        float back = 0;
        ASSERT_TRUE(engine::parse_float(engine::format_shortest(value), back));
        // Bits are compared rather than values because 0 and -0 are equal as floats.
        uint32_t back_bits = 0;
        std::memcpy(&back_bits, &back, sizeof back_bits);
        ASSERT_EQ(back_bits, bits) << engine::format_shortest(value);
    }
}

#if defined(__GLIBCXX__)
// Natively the C++ library can write floats itself: the engine's text must be the same, character for
// character, at random floats and at each power of two and its neighbours (where rounding is lopsided).
TEST(FloatTextTest, MatchesTheCxxLibraryNatively) {
    auto expect_same = [](float value) {
        char buf[128];
        auto plain = std::to_chars(buf, buf + sizeof buf, value);
        ASSERT_EQ(engine::format_shortest(value), std::string(buf, plain.ptr));
        auto fixed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        ASSERT_EQ(engine::format_shortest_fixed(value), std::string(buf, fixed.ptr));
    };
    // Runs from the smallest subnormal, 2^-149, to the largest finite power of two, 2^127.
    for (int e = -149; e < 128; ++e) {
        const float p = std::ldexp(1.f, e);
        expect_same(p);
        // The neighbour below, negated to cover the sign as well; at 2^-149 it is -0.
        expect_same(-std::nextafter(p, 0.f));
        expect_same(std::nextafter(p, INFINITY));
    }
    std::mt19937 gen(11u);
    for (int i = 0; i < 50000; ++i) {
        const uint32_t bits = gen();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // NaNs are not skipped here, so their spelling has to match too.
        expect_same(value);
    }
}
#endif

}  // namespace
