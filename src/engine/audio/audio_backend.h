#pragma once
// AudioBackend: the voices that AudioSource drives. Two implementations share these semantics:
// OpenAL (a sound device, or a loopback device rendered on demand) and a silent one that keeps the
// same playback state without any device. A voice plays one clip; its gain, pitch and positions are
// passed on unchanged (AudioSource clamps them first).
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class AudioClip;

using VoiceId = uint32_t;  ///< 0 is "no voice"

enum class VoiceState { Stopped, Playing, Paused };

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// "openal", "openal-loopback" or "silent".
    virtual const char* name() const = 0;

    /// A new stopped voice, or 0 when the backend has none left.
    virtual VoiceId create_voice() = 0;
    virtual void destroy_voice(VoiceId voice) = 0;
    /// Stops the voice and gives it the clip (nullptr: none). The clip must outlive its use here.
    virtual void set_clip(VoiceId voice, const AudioClip* clip) = 0;
    virtual void set_gain(VoiceId voice, float gain) = 0;
    /// Playback speed factor, > 0.
    virtual void set_pitch(VoiceId voice, float pitch) = 0;
    virtual void set_looping(VoiceId voice, bool loop) = 0;
    /// Distance in units below which the voice is not attenuated (inverse distance, clamped).
    virtual void set_reference_distance(VoiceId voice, float units) = 0;
    /// World position in units, or an offset from the listener when `listener_relative`.
    virtual void set_position(VoiceId voice, Vec3 position, bool listener_relative) = 0;
    /// Starts a stopped voice from the beginning or resumes a paused one.
    virtual void play(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    /// Stops and rewinds.
    virtual void stop(VoiceId voice) = 0;
    virtual VoiceState state(VoiceId voice) = 0;
    /// Seconds into the clip.
    virtual double offset(VoiceId voice) = 0;
    virtual void set_offset(VoiceId voice, double seconds) = 0;

    /// Master volume 0..1.
    virtual void set_listener_gain(float gain) = 0;
    virtual void set_listener_position(Vec3 position) = 0;

    /// Moves playback on by `seconds` of game time. Backends with their own clock (a sound device)
    /// ignore it; the silent and loopback backends play only through it.
    virtual void advance(double seconds) = 0;
    /// The clip with this id is going away: free its device copy.
    virtual void release_clip(uint64_t clip_id) = 0;
};

}  // namespace engine
