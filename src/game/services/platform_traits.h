#pragma once
// What each platform does differently, one row per platform: every platform branch of the game asks
// this table instead of comparing codes.
//
// The desktop development host (0) runs no advert service (its asking screens grant at once) and edits
// decals with the mouse; the Windows development host (7) plays the simulated video, as a player would
// see it. The Mac desktop player (1) starts neither the advert service nor the social sdk and shows no
// loading cover; it and the Windows player (2) have no video at all. The phones (8, 11) and the web
// build (17) are played by touch; only Android sends reminders (a browser shows a notification only
// while the page is alive, and reminders are for when the game is closed). A browser page has nothing
// to quit to, and vibrates through the browser.
#include <array>

#include "engine/platform/application.h"

namespace game {

/// How a rewarded video (cash, experience, a skipped wait) is granted.
enum class RewardedVideo {
    GrantedAtOnce,  ///< no advert service: the request is granted on the spot
    Simulated,      ///< the simulated advert service plays the video
    None,           ///< no video at all: the offer is refused
};

struct PlatformTraits {
    engine::PlatformCode code;
    bool development_host;       ///< the developer keys work in races
    bool touch;                  ///< played by touch (the calendar row follows a finger); else keys and mouse
    bool decals_by_touch;        ///< the decal editor's touch handles
    bool loading_cover;          ///< the loading cover shows while a race scene is built
    bool starts_advert_service;  ///< the advert service is started (requests reach it either way)
    bool starts_social_sdk;
    RewardedVideo rewarded_video;
    bool reminders;        ///< local notifications for when the game is closed
    bool browser_haptics;  ///< vibrates through the browser; else the logged stand-in
    bool can_quit;         ///< the garage's EXIT button
};

namespace platform_rows {
using engine::PlatformCode;
using RV = RewardedVideo;
// clang-format off
//   code                         dev    touch  decals load   ads    social video           remind haptic quit
inline constexpr std::array<PlatformTraits, 8> kAll = {{
    {PlatformCode::DesktopDevHost, true,  false, false, true,  true,  true,  RV::GrantedAtOnce, false, false, true},
    {PlatformCode::MacPlayer,      false, false, true,  false, false, false, RV::None,          false, false, true},
    {PlatformCode::WindowsPlayer,  false, false, true,  true,  true,  true,  RV::None,          false, false, true},
    {PlatformCode::WindowsDevHost, true,  false, true,  true,  true,  true,  RV::Simulated,     false, false, true},
    {PlatformCode::IPhone,         false, true,  true,  true,  true,  true,  RV::Simulated,     false, false, true},
    {PlatformCode::Android,        false, true,  true,  true,  true,  true,  RV::Simulated,     true,  false, true},
    {PlatformCode::LinuxPlayer,    false, false, true,  true,  true,  true,  RV::Simulated,     false, false, true},
    {PlatformCode::Web,            false, true,  true,  true,  true,  true,  RV::Simulated,     false, true,  false},
}};
// clang-format on
}  // namespace platform_rows

/// The row of `code`.
constexpr const PlatformTraits& platform_traits(engine::PlatformCode code) {
    for (const PlatformTraits& row : platform_rows::kAll)
        if (row.code == code) return row;
    // Only a cast can make a code without a row; it runs as the Linux desktop game.
    static_assert(platform_rows::kAll[6].code == engine::PlatformCode::LinuxPlayer);
    return platform_rows::kAll[6];
}

/// The row of the platform the game runs as.
inline const PlatformTraits& platform_traits() {
    return platform_traits(engine::Application::platform());
}

}  // namespace game
