#pragma once
// The device's local wall clock. Game code reads it only through Clock so scripts and tests can set or
// move it. Times are "naive local seconds": the local calendar date and time counted as seconds from
// 01/01/1970 00:00:00 with no time zone, so differences are plain wall-clock differences.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// The first and last moments a "dd/MM/yyyy HH:mm:ss" time stamp holds: 01/01/0001 00:00:00 and
/// 31/12/9999 23:59:59, in naive local seconds.
inline constexpr int64_t kEarliestMoment = -62135596800;
inline constexpr int64_t kLatestMoment = 253402300799;

class Clock {
  public:
    /// Local wall time now, in naive local seconds, never outside the years 1 to 9999: a clock set or
    /// moved beyond them reads as the nearest end (logged once), so every time stamp written from it
    /// reads back.
    static int64_t now();
    /// Sets the clock so that now() reads `naive` at this moment; it then runs on from there.
    static void set(int64_t naive);
    /// Moves the clock by the given seconds (negative moves back).
    static void advance(int64_t seconds);
    /// Simulated clocks run on the engine's unscaled time instead of the system clock (headless runs).
    static void use_simulated(bool simulated);
    /// Advances a simulated clock by real seconds; ignored otherwise.
    static void tick(double seconds);
    /// Back to the system clock with no offset.
    static void reset();
};

/// Formats as "dd/MM/yyyy HH:mm:ss"; a moment outside the years 1 to 9999 formats as the nearest end.
std::string format_timestamp(int64_t naive);
/// Parses "dd/MM/yyyy HH:mm:ss" strictly (digits, separators, real calendar dates); nullopt otherwise.
std::optional<int64_t> parse_timestamp(const std::string& text);
/// Naive seconds of a calendar date and time (no validation).
int64_t naive_from_civil(int year, int month, int day, int hour, int minute, int second);

}  // namespace engine
