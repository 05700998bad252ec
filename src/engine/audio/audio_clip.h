#pragma once
// AudioClip: an immutable mono sound, 16-bit samples at a sample rate, made from a synthesized buffer
// or read from a WAV file.
//
// Lifetime: clips are shared. Every AudioSource that plays a clip (one-shots included) holds a
// shared_ptr to it, so a clip lives at least as long as any source playing it; the code that made it
// may drop its own pointer at any time. The clip's copy on the sound device (an OpenAL buffer) is made
// on first play and freed with the clip. The audio device outlives every clip: it is closed only at
// process exit, and clips released after that free nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/sample_buffer.h"

namespace engine {

class AudioClip {
    struct Private {};

  public:
    /// From float samples in -1..1 (clipped beyond); nullptr when `sample_rate` is not positive.
    static std::shared_ptr<AudioClip> from_samples(std::string name, std::span<const float> samples,
                                                   int sample_rate);
    static std::shared_ptr<AudioClip> from_buffer(std::string name, const SampleBuffer& buffer);
    /// From 16-bit samples; nullptr when `sample_rate` is not positive.
    static std::shared_ptr<AudioClip> from_pcm16(std::string name, std::vector<int16_t> samples,
                                                 int sample_rate);
    /// Reads a WAV file (mixed down to mono); named after the file. nullptr and one log line on failure.
    static std::shared_ptr<AudioClip> load_wav(const std::string& path);

    AudioClip(Private, std::string name, std::vector<int16_t> samples, int sample_rate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sample_rate() const { return sample_rate_; }  ///< samples per second
    size_t sample_count() const { return samples_.size(); }
    /// Length in seconds at pitch 1.
    double length() const { return static_cast<double>(samples_.size()) / sample_rate_; }
    std::span<const int16_t> samples() const { return samples_; }
    /// Unique for the process; identifies the clip's copy on the device.
    uint64_t id() const { return id_; }

  private:
    std::string name_;
    std::vector<int16_t> samples_;
    int sample_rate_;
    uint64_t id_;
};

}  // namespace engine
