#include "game/shell/store/protected_value.h"

#include <sodium.h>

namespace game::detail {

uint64_t fresh_mask() {
    // splitmix64: masks only need to differ and be unpredictable from outside, not be keys.
    static uint64_t state = [] {
        uint64_t seed = 0;
        if (sodium_init() >= 0) randombytes_buf(&seed, sizeof seed);
        return seed;
    }();
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace game::detail
