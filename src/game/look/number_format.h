#pragma once
// Numbers as the screens write them: the shortest form of a float for prices and power, and seconds
// with three decimals for the race's timers and the time slip. The bank's money format is bank_format.h.
#include <string>

namespace game {

/// A float in its shortest form without an exponent: 250 -> "250", 312.5 -> "312.5".
std::string short_float(float value);

/// Seconds with three decimals, e.g. "12.345".
std::string three_decimals(float seconds);

/// A speed with one decimal, as the time slip and the bests write km/h: 208.14 -> "208.1".
std::string one_decimal(float value);

}  // namespace game
