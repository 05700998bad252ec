#pragma once
// SampleBuffer: mono samples in -1..1 at a sample rate; what synthesis makes and WAV files hold.
#include <cstddef>
#include <vector>

namespace engine {

struct SampleBuffer {
    std::vector<float> samples;
    int sample_rate = 44100;  ///< samples per second

    /// Length in seconds.
    double duration() const {
        return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0.0;
    }
    size_t size() const { return samples.size(); }
};

}  // namespace engine
