#include "game/look/palette.h"

#include <cmath>

namespace game::palette {

std::string hex(engine::Color color) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (float channel : {color.r, color.g, color.b}) {
        const long byte = std::lround(std::fmin(std::fmax(channel, 0.f), 1.f) * 255);
        out += kDigits[byte / 16];
        out += kDigits[byte % 16];
    }
    return out;
}

}  // namespace game::palette
