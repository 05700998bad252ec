#pragma once
// OpenALBackend: voices are OpenAL sources, clips become OpenAL buffers on first play. Either a sound
// device that plays on its own clock, or a loopback device that mixes only when advanced (tests listen
// to what it renders). Distances use the inverse-distance-clamped model.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class OpenALBackend final : public AudioBackend {
  public:
    static constexpr int kLoopbackRate = 44100;  ///< frames per second the loopback device mixes

    /// The default sound device, or nullptr with the reason in `error`.
    static std::unique_ptr<OpenALBackend> open_device(std::string* error);
    /// A loopback device (stereo float at kLoopbackRate), or nullptr with the reason in `error`.
    static std::unique_ptr<OpenALBackend> open_loopback(std::string* error);
    ~OpenALBackend() override;

    const char* name() const override { return loopback_ ? "openal-loopback" : "openal"; }
    VoiceId create_voice() override;
    void destroy_voice(VoiceId voice) override;
    void set_clip(VoiceId voice, const AudioClip* clip) override;
    void set_gain(VoiceId voice, float gain) override;
    void set_pitch(VoiceId voice, float pitch) override;
    void set_looping(VoiceId voice, bool loop) override;
    void set_reference_distance(VoiceId voice, float units) override;
    void set_position(VoiceId voice, Vec3 position, bool listener_relative) override;
    void play(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void stop(VoiceId voice) override;
    VoiceState state(VoiceId voice) override;
    double offset(VoiceId voice) override;
    void set_offset(VoiceId voice, double seconds) override;
    void set_listener_gain(float gain) override;
    void set_listener_position(Vec3 position) override;
    void advance(double seconds) override;
    void release_clip(uint64_t clip_id) override;

    /// Loopback only: the mono mix (mean of both channels) rendered since the last call.
    std::vector<float> take_rendered();

  private:
    // The OpenAL handles are kept opaque here so that this header does not pull in OpenAL's.
    OpenALBackend(void* device, void* context, bool loopback);
    bool finish_setup(std::string* error);
    unsigned buffer_for(const AudioClip& clip);

    void* device_;   // ALCdevice*
    void* context_;  // ALCcontext*
    bool loopback_;
    [[maybe_unused]] void* render_ = nullptr;  // alcRenderSamplesSOFT, on the loopback device
    double pending_frames_ = 0;
    std::vector<float> rendered_;
    std::unordered_map<uint64_t, unsigned> buffers_;  // clip id -> OpenAL buffer
};

}  // namespace engine
