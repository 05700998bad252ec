#pragma once
// Fixed places in the car roster that several screens rely on.

namespace game {

/// Roster index of the car that can be paid for by watching adverts ("Silvia S15 Vertex"); the garage
/// opens its car shop on it and the race finish offers it every few races.
constexpr int kAdCarIndex = 1;

}  // namespace game
