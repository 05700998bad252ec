#pragma once
// Seeded random source. An integer range excludes its upper end; a real range includes both ends.
// Ranges are computed here from the generator's raw words, never through the C++ library's
// distributions (each library maps words to numbers its own way), so a seed draws the same numbers
// in every build of the game, the web one included.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    /// The seed a process starts with.
    static constexpr uint32_t kStartSeed = 12345u;
    static void seed(uint32_t seed);
    /// Uniform integer in [a, b); returns a when b <= a.
    static int range(int a, int b);
    /// Uniform real in [a, b].
    static float range(float a, float b);
    /// Uniform real in [0, 1].
    static float value();
    /// Puts the stream back as it was when the scope began: draws made inside (by a simulation run
    /// beside the game) leave the game's next numbers unchanged.
    class Keep {
      public:
        Keep() : saved_(generator()) {}
        ~Keep() { generator() = saved_; }
        Keep(const Keep&) = delete;
        Keep& operator=(const Keep&) = delete;

      private:
        std::mt19937 saved_;
    };

  private:
    static std::mt19937& generator();
};

/// Uniform integer in [0, span) from 32-bit words of `next` (span >= 1): multiply and reject
/// (Lemire), the mapping GCC's library uses for a 32-bit generator, so native draws kept their values.
template <typename NextWord>
uint32_t uniform_below(uint32_t span, NextWord&& next) {
    uint64_t product = uint64_t{static_cast<uint32_t>(next())} * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = uint64_t{static_cast<uint32_t>(next())} * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

/// Uniform integer in [a, b] (a <= b) from a generator of full 32-bit words (std::mt19937).
int uniform_int(std::mt19937& gen, int a, int b);

/// Uniform real in [a, b) from one word of a generator of at least 24 bits (a float's precision),
/// as GCC's library computes it for such generators.
template <typename Generator>
float uniform_real(Generator& gen, float a, float b) {
    static_assert(Generator::max() - Generator::min() >= (1u << 24) - 1, "needs 24 random bits a word");
    const auto words = static_cast<float>(static_cast<long double>(Generator::max()) -
                                          static_cast<long double>(Generator::min()) + 1.0L);
    float unit = static_cast<float>(gen() - Generator::min()) / words;
    if (unit >= 1.f) unit = 0x1.fffffep-1f;  // the largest float below 1
    return unit * (b - a) + a;
}

}  // namespace engine
