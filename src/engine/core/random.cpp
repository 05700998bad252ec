#include "engine/core/random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937 gen(kStartSeed);
    return gen;
}

void Random::seed(uint32_t seed) {
    generator().seed(seed);
}

int uniform_int(std::mt19937& gen, int a, int b) {
    static_assert(std::mt19937::min() == 0 && std::mt19937::max() == 0xFFFFFFFFu);
    // b - a as unsigned is the span less one; it fits 32 bits for any two ints.
    const uint32_t last = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
    const uint32_t offset = last == 0xFFFFFFFFu ? static_cast<uint32_t>(gen()) : uniform_below(last + 1, gen);
    return static_cast<int>(static_cast<uint32_t>(a) + offset);
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    return uniform_int(generator(), a, b - 1);
}

float Random::range(float a, float b) {
    if (b <= a) return a;
    // Draw on a closed grid so both ends can come out.
    const uint32_t raw = generator()();
    const double t = static_cast<double>(raw) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(a + (b - a) * t);
}

float Random::value() {
    return range(0.f, 1.f);
}

}  // namespace engine
