#pragma once
// AudioSource: plays clips from its object's position.
//
// Volume is clamped to 0..1 and pitch to 0..3 (a speed factor: 2 plays an octave up and twice as fast).
// OpenAL needs a pitch above 0, so pitch 0 holds playback instead: the source stays playing (is_playing
// true), silent and with its playhead still, and carries on from there once the pitch rises again.
// Min distance is the distance in units within which the sound is not attenuated; beyond it the level
// falls as min_distance / distance (OpenAL's inverse-distance-clamped model). Spatial blend 0 plays
// the source as if at the listener (2D, the default), 1 at its world position; values between place
// it that fraction of the way. The source's group (effects or music) scales it by that group's volume.
//
// A source plays only while its component is enabled and its object active; disabling or
// deactivating stops it, and destroying it releases its voices. It holds the clips it plays, so a
// clip may be dropped by its maker while it plays. Sources without a backend voice (a device out of
// voices) are silent and report not playing.
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
  public:
    static constexpr float kMaxPitch = 3;

    AudioSource();
    ~AudioSource() override;

    /// Stops what plays and takes the clip; play() starts it.
    void set_clip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    float volume() const { return volume_; }
    void set_volume(float volume);  ///< clamped to 0..1
    /// The mix the source belongs to; the group's volume scales it (Effects by default).
    AudioGroup group() const { return group_; }
    void set_group(AudioGroup group);
    /// Pushes the gains of every source of `group` again (its volume changed).
    static void refresh_gains(AudioGroup group);
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);  ///< clamped to 0..3; 0 holds playback
    bool loop() const { return loop_; }
    void set_loop(bool loop);
    float min_distance() const { return min_distance_; }
    void set_min_distance(float units);  ///< units, at least 0
    float spatial_blend() const { return spatial_blend_; }
    void set_spatial_blend(float blend);  ///< 0 = 2D .. 1 = at the object's position
    /// Plays the clip when the component starts, and again each time it is re-enabled after that.
    bool play_on_start = false;

    /// Plays the clip from its start (restarting it if it plays). Ignored while inactive or disabled.
    void play();
    /// Stops the clip and every one-shot, and rewinds.
    void stop();
    /// Pauses the clip where it is; unpause() carries on.
    void pause();
    void unpause();
    /// The clip or a one-shot is playing (a pitch-0 hold counts as playing; a pause does not).
    bool is_playing() const;
    /// Plays `clip` once over whatever plays, at volume × volume_scale, with this source's pitch and
    /// position. It does not change clip(); stop() ends it.
    void play_one_shot(std::shared_ptr<const AudioClip> clip, float volume_scale = 1);
    /// Seconds into the clip (at the clip's own speed); setting it seeks while playing or paused.
    double time() const;
    void set_time(double seconds);

    void start() override;
    void on_enable() override;
    void on_disable() override;
    void late_update() override;

  private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        float volume_scale = 1;
        bool held = false;    // logically playing, paused in the backend by pitch 0
        bool paused = false;  // paused by pause(), waiting for unpause()
    };
    bool ensure_main_voice();
    void configure(Voice& voice);
    void push_position(const Voice& voice);
    void push_gain(const Voice& voice);
    void start_voice(Voice& voice);
    bool voice_playing(const Voice& voice) const;
    void reap_one_shots();
    void release_voices();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    AudioGroup group_ = AudioGroup::Effects;
    float pitch_ = 1;
    bool loop_ = false;
    float min_distance_ = 1;
    float spatial_blend_ = 0;
    bool started_ = false;
    Voice main_;
    std::vector<Voice> one_shots_;
};

}  // namespace engine
