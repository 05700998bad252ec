#pragma once
// AudioSystem: the process-wide sound backend behind every AudioSource and AudioListener.
//
// The backend is chosen on first use, once per process: the silent backend in headless runs
// (Application::is_headless()); otherwise the default OpenAL device, or the silent backend when no
// device opens (one log line, never a crash). The silent and loopback backends play on game time
// (Time::time): each call here first moves them on by the game time passed since the last call.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/math.h"

namespace engine {

enum class AudioBackendKind { Automatic, Silent, Device, Loopback };

/// The two mixes a player sets apart: the music, and everything else.
enum class AudioGroup { Effects = 0, Music = 1 };

class AudioSystem {
  public:
    /// The backend, opened on first use and caught up with game time.
    static AudioBackend& backend();
    /// "openal", "openal-loopback" or "silent" (opens the backend if needed).
    static const char* backend_name();
    /// Replaces the backend (tests pick Silent or Loopback; Automatic re-runs the first-use choice).
    /// Refused, returning false, while any voice exists. A device that fails falls back to silent.
    static bool use_backend(AudioBackendKind kind);

    /// Master volume 0..1 (clamped): the listener's gain.
    static float master_volume();
    static void set_master_volume(float volume);
    /// Gain 0..1 (clamped) of every source of the group, on top of the source's own volume and the
    /// master volume; changing it reaches the sources playing now.
    static float group_volume(AudioGroup group);
    static void set_group_volume(AudioGroup group, float volume);
    /// World position of the listener in units.
    static Vec3 listener_position();
    static void set_listener_position(Vec3 position);

    /// Voices of the running backend, counted so that it is not replaced under them.
    static VoiceId create_voice();
    static void destroy_voice(VoiceId voice);
    static int live_voice_count();

    /// Loopback only: the mono mix rendered since the last call (empty on other backends).
    static std::vector<float> take_rendered_mix();

    /// Called by ~AudioClip; frees the clip's device copy.
    static void release_clip(uint64_t clip_id);
    /// False once the system has shut down at process exit; sources and clips then free nothing.
    static bool alive();
};

}  // namespace engine
