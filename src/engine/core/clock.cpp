#include "engine/core/clock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/core/log.h"

namespace engine {
namespace {
struct ClockState {
    bool simulated = false;
    double simulated_now = 0;  // naive seconds, fractional so frames add up
    int64_t offset = 0;        // added to the system clock
    bool beyond_logged = false;
};
ClockState& state() {
    static ClockState s;
    return s;
}

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the previous year, so the leap day falls at the
    // year's end. 1 March 2024 gives era 5, yoe 24, doy 0 and doe 8766, hence day 19783.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down; yoe then
    // stays within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civil_from_days(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

bool is_leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int days_in_month(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap(y) ? 29 : kDays[m - 1];
}

// Re-encodes the local date fields as if they had no zone, so a daylight-saving switch makes this
// value jump just as a wall clock does.
int64_t system_naive_now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return naive_from_civil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec);
}
}  // namespace

int64_t naive_from_civil(int year, int month, int day, int hour, int minute, int second) {
    return days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60 + second;
}

int64_t Clock::now() {
    auto& s = state();
    const int64_t raw =
        s.simulated ? static_cast<int64_t>(s.simulated_now) + s.offset : system_naive_now() + s.offset;
    const int64_t held = std::clamp(raw, kEarliestMoment, kLatestMoment);
    if (held != raw && !s.beyond_logged) {
        s.beyond_logged = true;
        log_line("clock: the device clock is outside the years 1 to 9999 that time stamps hold; it reads as ",
                 format_timestamp(held));
    }
    return held;
}

void Clock::set(int64_t naive) {
    auto& s = state();
    // Clears earlier advance() shifts, which would otherwise be added on top of the new time.
    s.offset = 0;
    if (s.simulated)
        s.simulated_now = static_cast<double>(naive);
    else
        s.offset = naive - system_naive_now();
}

void Clock::advance(int64_t seconds) {
    state().offset += seconds;
}

void Clock::use_simulated(bool simulated) {
    auto& s = state();
    if (s.simulated == simulated) return;
    // Read before the mode flips, so that set() can carry the same time over to the other base.
    const int64_t current = now();
    s.simulated = simulated;
    set(current);
}

void Clock::tick(double seconds) {
    auto& s = state();
    if (s.simulated) s.simulated_now += seconds;
}

void Clock::reset() {
    state() = ClockState{};
}

std::string format_timestamp(int64_t naive) {
    naive = std::clamp(naive, kEarliestMoment, kLatestMoment);
    int64_t days = naive / 86400;
    int64_t secs = naive % 86400;
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    int y, m, d;
    civil_from_days(days, y, m, d);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", d, m, y, static_cast<int>(secs / 3600),
                  static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
    return buf;
}

std::optional<int64_t> parse_timestamp(const std::string& text) {
    // Exactly "dd/MM/yyyy HH:mm:ss".
    static const char kPattern[] = "00/00/0000 00:00:00";
    if (text.size() != sizeof kPattern - 1) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A digit must stand exactly where the pattern has a 0, which lets num() convert without
        // checks.
        if ((kPattern[i] == '0') != digit) return std::nullopt;
        if (!digit && text[i] != kPattern[i]) return std::nullopt;
    }
    auto num = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    const int d = num(0, 2), mo = num(3, 2), y = num(6, 4), h = num(11, 2), mi = num(14, 2), s = num(17, 2);
    // The month range is tested before days_in_month(), which indexes its table with the month.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > days_in_month(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return naive_from_civil(y, mo, d, h, mi, s);
}

}  // namespace engine
