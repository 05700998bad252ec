#pragma once
// Game time as the components see it.
#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;  ///< seconds of game time per fixed step
    double time = 0;                                 ///< game time in seconds (scaled), at the current frame
    double unscaled_time = 0;                        ///< real (or simulated) seconds since start
    double fixed_time = 0;                           ///< game time of the last fixed step
    float delta_time = 0;  ///< seconds of game time of this frame (fixed_delta_time inside a fixed step)
    float unscaled_delta_time = 0;
    float fixed_delta_time = kFixedDeltaTime;
    float time_scale = 1;  ///< 0 pauses game time
    uint64_t frame_count = 0;
    bool in_fixed_step = false;
};

}  // namespace engine
