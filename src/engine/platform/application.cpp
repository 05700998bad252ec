#include "engine/platform/application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/game_identity.h"

namespace engine {
namespace {
struct AppState {
    PlatformCode platform = Application::native_platform();
    std::string language = "English";
    std::string data_path;
    bool quit = false;
    bool headless = false;
    bool touch_only = false;
    int target_frame_rate = 60;
    int fixed_frame_rate = 0;
};
// Built on the first call, so it is ready even when used during another file's static
// initialization.
AppState& state() {
    static AppState s;
    return s;
}
}  // namespace

PlatformCode Application::platform() {
    return state().platform;
}

PlatformCode Application::native_platform() {
#if defined(__EMSCRIPTEN__)
    return PlatformCode::Web;
#else
    return PlatformCode::LinuxPlayer;
#endif
}
void Application::set_platform(PlatformCode code) {
    state().platform = code;
}

std::optional<PlatformCode> Application::parse_platform(const std::string& text) {
    std::string t = text;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "0" || t == "desktop" || t == "dev") return PlatformCode::DesktopDevHost;
    if (t == "1" || t == "mac" || t == "osx") return PlatformCode::MacPlayer;
    if (t == "2" || t == "windows") return PlatformCode::WindowsPlayer;
    if (t == "7" || t == "windows-editor" || t == "windows-dev") return PlatformCode::WindowsDevHost;
    if (t == "8" || t == "ios" || t == "iphone") return PlatformCode::IPhone;
    if (t == "11" || t == "android") return PlatformCode::Android;
    if (t == "13" || t == "linux") return PlatformCode::LinuxPlayer;
    if (t == "17" || t == "web") return PlatformCode::Web;
    return std::nullopt;
}

const std::string& Application::system_language() {
    return state().language;
}
void Application::set_system_language(std::string language) {
    state().language = std::move(language);
}

const std::string& Application::persistent_data_path() {
    auto& s = state();
    // Empty means not chosen yet. The default is then kept, so later environment changes have no
    // effect unless the path is set to empty again.
    if (s.data_path.empty()) s.data_path = default_data_path();
    return s.data_path;
}
void Application::set_persistent_data_path(std::string path) {
    state().data_path = std::move(path);
}

std::string Application::default_data_path() {
    const std::string& name = game_identity().data_folder;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + name;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + name;
    return "./" + name + "-data";
}

bool& Application::quit_requested_ref() {
    return state().quit;
}
bool Application::is_headless() {
    return state().headless;
}
void Application::set_headless(bool headless) {
    state().headless = headless;
}
bool Application::touch_only() {
    return state().touch_only;
}
void Application::set_touch_only(bool touch_only) {
    state().touch_only = touch_only;
}
int Application::target_frame_rate() {
    return state().fixed_frame_rate > 0 ? state().fixed_frame_rate : state().target_frame_rate;
}
int Application::fixed_frame_rate() {
    return state().fixed_frame_rate;
}
void Application::set_fixed_frame_rate(int frames_per_second) {
    state().fixed_frame_rate = frames_per_second > 0 ? frames_per_second : 0;
}
float Application::headless_frame_seconds() {
    const int fps = state().fixed_frame_rate;
    return fps > 0 ? 1.f / static_cast<float>(fps) : 1.f / 60.f;
}
void Application::set_target_frame_rate(int frames_per_second) {
    state().target_frame_rate = frames_per_second;
}

}  // namespace engine
