#pragma once
// Seeded random source. An integer range excludes its upper end; a real range includes both ends.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void seed(uint32_t seed);
    /// Uniform integer in [a, b); returns a when b <= a.
    static int range(int a, int b);
    /// Uniform real in [a, b].
    static float range(float a, float b);
    /// Uniform real in [0, 1].
    static float value();

private:
    static std::mt19937& generator();
};

}  // namespace engine
