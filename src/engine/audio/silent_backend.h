#pragma once
// SilentBackend: no device, same state. Voices advance with game time at their pitch, so a clip of
// length L at pitch p stops after L / p seconds unless it loops.
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace engine {

class SilentBackend final : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }
    VoiceId create_voice() override;
    void destroy_voice(VoiceId voice) override { voices_.erase(voice); }
    void set_clip(VoiceId voice, const AudioClip* clip) override;
    void set_gain(VoiceId, float) override {}
    void set_pitch(VoiceId voice, float pitch) override;
    void set_looping(VoiceId voice, bool loop) override;
    void set_reference_distance(VoiceId, float) override {}
    void set_position(VoiceId, Vec3, bool) override {}
    void play(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void stop(VoiceId voice) override;
    VoiceState state(VoiceId voice) override;
    double offset(VoiceId voice) override;
    void set_offset(VoiceId voice, double seconds) override;
    void set_listener_gain(float) override {}
    void set_listener_position(Vec3) override {}
    void advance(double seconds) override;
    void release_clip(uint64_t) override {}

  private:
    struct Voice {
        double length = 0;  // seconds at pitch 1
        double position = 0;
        float pitch = 1;
        bool loop = false;
        VoiceState state = VoiceState::Stopped;
    };
    Voice* find(VoiceId voice);
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_id_ = 1;
};

}  // namespace engine
