#include "engine/platform/vibration.h"

#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// navigator.vibrate, where the browser has it; it returns false when it refuses the pattern.
// clang-format off
EM_JS(int, redline_browser_vibrate, (const int* pattern, int count), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return 0;
    const ms = [];
    for (let i = 0; i < count; ++i) ms.push(HEAP32[(pattern >> 2) + i]);
    try {
        return navigator.vibrate(ms) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on
#endif

namespace engine {

bool vibrate(std::initializer_list<int> pattern_ms) {
#if defined(__EMSCRIPTEN__)
    const std::vector<int> pattern(pattern_ms);
    return redline_browser_vibrate(pattern.data(), static_cast<int>(pattern.size())) != 0;
#else
    (void)pattern_ms;
    return false;
#endif
}

}  // namespace engine
