#include "game/look/number_format.h"

#include <cstdio>

#include "engine/core/float_text.h"

namespace game {

std::string short_float(float value) {
    return engine::format_shortest_fixed(value);
}

std::string three_decimals(float seconds) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.3f", static_cast<double>(seconds));
    return digits;
}

std::string one_decimal(float value) {
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.1f", static_cast<double>(value));
    return digits;
}

}  // namespace game
