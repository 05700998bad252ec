#pragma once
// Which platforms watch a rewarded video before its reward. Only the desktop development host (0) runs
// no advert service: its asking screens grant at once. The Windows development host (7), the
// phones (8, 11), the Linux desktop game (13) and the web build (17) play the simulated video, as a
// player would see it; the Mac and Windows desktop players (1, 2) have no video at all.

namespace game {

/// True where a rewarded-video request is granted on the spot, with no video.
inline bool grants_rewarded_videos_at_once(int platform) {
    return platform == 0;
}

/// True where the simulated advert service plays the video.
inline bool runs_simulated_adverts(int platform) {
    return platform == 7 || platform == 8 || platform == 11 || platform == 13 || platform == 17;
}

}  // namespace game
