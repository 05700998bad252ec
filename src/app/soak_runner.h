#pragma once
// `redline --headless --soak N`: the long run. N seeded races through the whole loop (garage, map,
// level, race with the autopilot, results, the next race or back to the garage) with the player's
// errands in between: buying the next car, engine stages and their installs, daily claims and advert
// grants. The store is checked between races; the memory (peak and current resident size, live heap)
// is printed every 25 races and after the last.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {
class ProgressStore;
}

namespace app {

/// What the store check needs to know of the content: the roster's car names in roster order and the
/// map names.
struct SoakContent {
    std::vector<std::string> cars;
    std::vector<std::string> maps;
};

/// The first broken rule of the store, or nullopt when it is sound: every key the loop uses reads with
/// its own type, "Cash" is not negative, "Car" is an owned roster car, every map's progress is 0..8,
/// every engine stage 0..5 and the stored moments read back.
std::optional<std::string> check_store(const game::ProgressStore& store, const SoakContent& content);

/// Peak resident memory of the process so far, in KiB.
long peak_rss_kib();
/// Resident memory of the process now, in KiB (-1 when /proc cannot be read).
long current_rss_kib();
/// Bytes of the heap held by live allocations now.
long long heap_in_use_bytes();

/// Returns 0 when every race finished with a sound store, 3 otherwise (after printing "error: ...").
int run_soak(engine::Engine& engine, int races, std::ostream& out);

}  // namespace app
