#pragma once
// The outside services' start at boot, in this order: the social-network SDK (not on the Mac desktop
// player), analytics, then push with its permission prompt. Fire and forget: callbacks only log or
// change the time scale. Ids come from the build settings and are never logged.
namespace game {

/// Issues the start-up calls to game::services(); entries a test left empty are skipped.
void start_services();

}  // namespace game
