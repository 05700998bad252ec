#pragma once
// Test traces and failed expectations name a platform as "Android (11)", its name and its code.
#include <ostream>

#include "engine/platform/application.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& out, PlatformCode code) {
    const char* name = "unknown";
    switch (code) {
        case PlatformCode::DesktopDevHost:
            name = "DesktopDevHost";
            break;
        case PlatformCode::MacPlayer:
            name = "MacPlayer";
            break;
        case PlatformCode::WindowsPlayer:
            name = "WindowsPlayer";
            break;
        case PlatformCode::WindowsDevHost:
            name = "WindowsDevHost";
            break;
        case PlatformCode::IPhone:
            name = "IPhone";
            break;
        case PlatformCode::Android:
            name = "Android";
            break;
        case PlatformCode::LinuxPlayer:
            name = "LinuxPlayer";
            break;
        case PlatformCode::Web:
            name = "Web";
            break;
    }
    return out << name << " (" << static_cast<int>(code) << ")";
}

inline void PrintTo(PlatformCode code, std::ostream* out) {
    *out << code;
}

}  // namespace engine
