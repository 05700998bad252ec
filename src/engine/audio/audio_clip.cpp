/*
 * Makes clips from several sources through one path: a WAV file becomes a float buffer, floats
 * become 16-bit samples, and from_pcm16 checks the rate and builds the clip. A null result from a
 * lower step is passed up to the caller.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Counts from 1 and does not reuse an id, so a new clip is not mistaken for a freed one.
uint64_t next_clip_id() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

AudioClip::AudioClip(Private, std::string name, std::vector<int16_t> samples, int sample_rate)
    : name_(std::move(name)), samples_(std::move(samples)), sample_rate_(sample_rate), id_(next_clip_id()) {}

AudioClip::~AudioClip() {
    // By id, as the clip itself is on its way out.
    AudioSystem::release_clip(id_);
}

std::shared_ptr<AudioClip> AudioClip::from_pcm16(std::string name, std::vector<int16_t> samples,
                                                 int sample_rate) {
    if (sample_rate <= 0) return nullptr;
    return std::make_shared<AudioClip>(Private{}, std::move(name), std::move(samples), sample_rate);
}

std::shared_ptr<AudioClip> AudioClip::from_samples(std::string name, std::span<const float> samples,
                                                   int sample_rate) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamping does not tame NaN, so non-finite samples become silence. 0.5 gives 16384, and
        // -1 gives -32767, not -32768.
        const float clipped = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
        return static_cast<int16_t>(std::lround(clipped * 32767.f));
    });
    return from_pcm16(std::move(name), std::move(pcm), sample_rate);
}

std::shared_ptr<AudioClip> AudioClip::from_buffer(std::string name, const SampleBuffer& buffer) {
    return from_samples(std::move(name), buffer.samples, buffer.sample_rate);
}

std::shared_ptr<AudioClip> AudioClip::load_wav(const std::string& path) {
    std::string error;
    auto buffer = read_wav(path, &error);
    if (!buffer) {
        Log::write("audio: " + error);
        return nullptr;
    }
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept. "sfx/horn.low.wav" becomes
    // "horn.low"; a leading dot is not taken for an extension.
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return from_buffer(std::move(name), *buffer);
}

}  // namespace engine
