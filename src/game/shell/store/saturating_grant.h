#pragma once
// The one way to add to a counting key (cash, experience, gems, counters): the sum saturates at the
// int range instead of wrapping around, since an edited save may hold anything (Cash 2147483647 plus a
// video stays 2147483647, it never turns negative).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/shell/store/progress_store.h"

namespace game {

/// `value` held within the int range.
inline int saturate_int(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// Adds `delta` to the int key (absent reads 0) without wrapping; returns the stored sum.
inline int add_int(const std::string& key, int64_t delta) {
    ProgressStore& store = ProgressStore::instance();
    const int sum = saturate_int(static_cast<int64_t>(store.GetInt(key)) + delta);
    store.SetInt(key, sum);
    return sum;
}

}  // namespace game
