#pragma once
#include <string>

namespace app {
/// Key material of the progress store: the build setting, overridable by REDLINE_STORE_KEY.
std::string store_key_material();
}  // namespace app
