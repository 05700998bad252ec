#include "engine/core/random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937 gen(12345u);
    return gen;
}

void Random::seed(uint32_t seed) { generator().seed(seed); }

int Random::range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> dist(a, b - 1);
    return dist(generator());
}

float Random::range(float a, float b) {
    if (b <= a) return a;
    // Draw on a closed grid so both ends can come out.
    const uint32_t raw = generator()();
    const double t = static_cast<double>(raw) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(a + (b - a) * t);
}

float Random::value() { return range(0.f, 1.f); }

}  // namespace engine
