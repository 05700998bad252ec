#pragma once
// What the game asks of the device: which platform it runs on, the device language, where it keeps
// its data, and quitting.
#include <optional>
#include <string>

namespace engine {

/// The platforms the game branches on, by their codes (the numbers `--platform` takes). What each one
/// does differently is the game's own table, `game/services/platform_traits.h`.
enum class PlatformCode : int {
    DesktopDevHost = 0,
    MacPlayer = 1,
    WindowsPlayer = 2,
    WindowsDevHost = 7,
    IPhone = 8,
    Android = 11,
    LinuxPlayer = 13,  // the released Linux desktop game
    Web = 17,          // the browser build, played on phones
};

class Application {
  public:
    static PlatformCode platform();
    static void set_platform(PlatformCode code);
    /// The device this build runs on when none is given: Web in the web build, else LinuxPlayer (the
    /// Linux desktop game). The development host (0) is only ever chosen explicitly.
    static PlatformCode native_platform();
    /// Parses a platform code ("11") or name ("dev", "mac", "windows", "windows-editor", "ios",
    /// "android", "linux", "web"); nothing when unknown.
    static std::optional<PlatformCode> parse_platform(const std::string& text);

    /// English name of the device language ("English", "Russian", ...).
    static const std::string& system_language();
    static void set_system_language(std::string language);

    /// Folder for progress and player files; created on demand.
    static const std::string& persistent_data_path();
    static void set_persistent_data_path(std::string path);
    /// $XDG_DATA_HOME/NAME, else ~/.local/share/NAME, else ./NAME-data, NAME the data folder of the game's
    /// identity (core/game_identity.h).
    static std::string default_data_path();

    static void quit() { quit_requested_ref() = true; }
    static bool quit_requested() { return quit_requested_ref(); }
    static void clear_quit() { quit_requested_ref() = false; }
    /// A device whose only input is its touch screen (a phone's browser with no keyboard or mouse); a
    /// controller may still be plugged in. False unless the platform layer finds it so.
    static bool touch_only();
    static void set_touch_only(bool touch_only);
    static bool is_headless();
    static void set_headless(bool headless);

    /// Frames per second the window loop aims for (60 by default); 0 or less runs as fast as it can.
    /// A frame rate fixed for the run (--fps) takes the place of whatever the game asks for.
    static int target_frame_rate();
    static void set_target_frame_rate(int frames_per_second);
    /// The frame rate fixed for the whole run (0: none, the game's own choice).
    static int fixed_frame_rate();
    static void set_fixed_frame_rate(int frames_per_second);
    /// The length of a headless frame: 1 / the fixed frame rate, else 1/60 s.
    static float headless_frame_seconds();

  private:
    static bool& quit_requested_ref();
};

}  // namespace engine
