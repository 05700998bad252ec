#pragma once
// The device's vibration motor. In the web build it is the browser's vibration call
// (navigator.vibrate), which many browsers lack (Safari on the iPhone) or ignore; the desktop has none.
#include <initializer_list>

namespace engine {

/// Vibrates for `pattern_ms` (on, off, on, ... in milliseconds). True when the device took the
/// pattern; false where there is no vibration (then nothing happens).
bool vibrate(std::initializer_list<int> pattern_ms);

}  // namespace engine
