#pragma once
#include <string>

namespace app {
/// Key material of the progress store: the build setting "store_key" (REDLINE_STORE_KEY overrides it).
std::string store_key_material();
}  // namespace app
