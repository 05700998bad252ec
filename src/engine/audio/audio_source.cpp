#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
// Every live source, so a group's volume reaches the ones already playing. Never freed: sources may
// outlive other statics at process exit.
std::vector<AudioSource*>& live_sources() {
    static auto* sources = new std::vector<AudioSource*>;
    return *sources;
}
}  // namespace

AudioSource::AudioSource() {
    live_sources().push_back(this);
}

AudioSource::~AudioSource() {
    std::erase(live_sources(), this);
    release_voices();
}

void AudioSource::set_group(AudioGroup group) {
    group_ = group;
    if (main_.id) push_gain(main_);
    for (auto& v : one_shots_) push_gain(v);
}

void AudioSource::refresh_gains(AudioGroup group) {
    // Setting the group a source already has changes nothing but pushes its gains again, which
    // picks up the new group volume.
    for (AudioSource* s : live_sources())
        if (s->group_ == group) s->set_group(group);
}

void AudioSource::release_voices() {
    // At process exit the backend may be gone before the last source; its voices went with it, so
    // the ids are simply dropped.
    if (!AudioSystem::alive()) return;
    AudioSystem::destroy_voice(main_.id);
    main_.id = 0;
    for (auto& v : one_shots_) AudioSystem::destroy_voice(v.id);
    one_shots_.clear();
}

void AudioSource::set_clip(std::shared_ptr<const AudioClip> clip) {
    stop();
    clip_ = std::move(clip);
    main_.clip = clip_;
    if (main_.id) AudioSystem::backend().set_clip(main_.id, clip_.get());
}

void AudioSource::set_volume(float volume) {
    const float clamped = volume > 0 ? std::min(volume, 1.f) : 0.f;  // NaN reads as 0
    if (clamped == volume_ && (main_.id || !one_shots_.empty())) {
        // The voices have this gain already (a group's change pushes its own). The backend is still
        // fetched as a push would, so the silent backend's clock moves at the same calls.
        AudioSystem::backend();
        return;
    }
    volume_ = clamped;
    if (main_.id) push_gain(main_);
    for (auto& v : one_shots_) push_gain(v);
}

void AudioSource::set_pitch(float pitch) {
    // NaN fails the comparison and becomes 0, which holds playback.
    pitch_ = pitch > 0 ? std::min(pitch, kMaxPitch) : 0.f;
    if (!main_.id && one_shots_.empty()) return;  // nothing to tell the backend yet
    auto& backend = AudioSystem::backend();
    auto apply = [&](Voice& v) {
        if (!v.id) return;
        if (pitch_ > 0) {
            backend.set_pitch(v.id, pitch_);
            // Only voices that the hold stopped are resumed. One paused by pause() has held false,
            // so it takes the new pitch but stays paused until unpause().
            if (v.held) {
                v.held = false;
                backend.play(v.id);
            }
        } else if (!v.held && backend.state(v.id) == VoiceState::Playing) {
            backend.pause(v.id);
            v.held = true;
        }
    };
    apply(main_);
    for (auto& v : one_shots_) apply(v);
}

void AudioSource::set_loop(bool loop) {
    loop_ = loop;
    if (main_.id) AudioSystem::backend().set_looping(main_.id, loop_);
}

void AudioSource::set_min_distance(float units) {
    min_distance_ = std::max(0.f, units);
    // Returning before backend() keeps a mere property change from opening the sound device.
    if (!main_.id && one_shots_.empty()) return;
    auto& backend = AudioSystem::backend();
    if (main_.id) backend.set_reference_distance(main_.id, min_distance_);
    for (auto& v : one_shots_) backend.set_reference_distance(v.id, min_distance_);
}

void AudioSource::set_spatial_blend(float blend) {
    spatial_blend_ = clamp01(blend);
    if (main_.id) push_position(main_);
    for (auto& v : one_shots_) push_position(v);
}

void AudioSource::configure(Voice& v) {
    auto& backend = AudioSystem::backend();
    push_gain(v);
    // Pitch 0 is not passed on; set_pitch() sends the real value when it rises, before it starts
    // the held voice.
    if (pitch_ > 0) backend.set_pitch(v.id, pitch_);
    // Only the main voice can loop, told apart by its address. A looping one-shot would never
    // finish and so never be reaped.
    backend.set_looping(v.id, &v == &main_ && loop_);
    backend.set_reference_distance(v.id, min_distance_);
    backend.set_clip(v.id, v.clip.get());
    push_position(v);
}

// The product is clamped as a whole, so a large volume_scale can make up for a low volume: 0.5 × 3
// × 0.8 = 1.2 is sent as 1, and 0.5 × 1 × 0.8 as 0.4. The master volume is not included, as it is
// applied as the listener's gain.
void AudioSource::push_gain(const Voice& v) {
    AudioSystem::backend().set_gain(v.id,
                                    clamp01(volume_ * v.volume_scale * AudioSystem::group_volume(group_)));
}

void AudioSource::push_position(const Voice& v) {
    auto& backend = AudioSystem::backend();
    if (spatial_blend_ <= 0) {
        backend.set_position(v.id, {}, true);
    } else if (spatial_blend_ >= 1) {
        backend.set_position(v.id, transform().position(), false);
    } else {
        // The offset is relative to the listener: a source 10 units to the right at blend 0.3 is
        // placed 3 units to the right. It depends on both positions, so it goes stale when either
        // moves, and late_update() pushes it again.
        backend.set_position(
            v.id, (transform().position() - AudioSystem::listener_position()) * spatial_blend_, true);
    }
}

// Creates the main voice on first need. On failure the id stays 0, so the next play() tries again.
bool AudioSource::ensure_main_voice() {
    if (main_.id) return true;
    main_.id = AudioSystem::create_voice();
    if (!main_.id) return false;
    main_.clip = clip_;
    configure(main_);
    return true;
}

void AudioSource::start_voice(Voice& v) {
    v.paused = false;
    if (pitch_ > 0) {
        v.held = false;
        AudioSystem::backend().play(v.id);
    } else {
        v.held = true;  // starts for real once the pitch rises above 0
    }
}

bool AudioSource::voice_playing(const Voice& v) const {
    // A held voice is paused in the backend, so its flag has to be tested before the backend's
    // state.
    return v.id && (v.held || AudioSystem::backend().state(v.id) == VoiceState::Playing);
}

void AudioSource::play() {
    if (!is_active_and_enabled() || !clip_) return;
    if (!ensure_main_voice()) return;
    auto& backend = AudioSystem::backend();
    backend.stop(main_.id);
    main_.held = false;
    // Positions are otherwise refreshed only in late_update(), so without this a restarted sound
    // would begin where the object was when last pushed.
    push_position(main_);
    start_voice(main_);
}

void AudioSource::stop() {
    if (main_.id) {
        AudioSystem::backend().stop(main_.id);
        main_.held = main_.paused = false;
    }
    // One-shots cannot be restarted, so their voices go back to the backend, while the main voice
    // is kept for the next play().
    for (auto& v : one_shots_) AudioSystem::destroy_voice(v.id);
    one_shots_.clear();
}

void AudioSource::pause() {
    auto pause_voice = [](Voice& v) {
        if (!v.id || v.paused) return;
        if (!v.held && AudioSystem::backend().state(v.id) != VoiceState::Playing) return;
        if (!v.held) AudioSystem::backend().pause(v.id);
        // The hold turns into a pause, so a later rise in pitch does not start the voice.
        // unpause() goes through start_voice(), which holds it again if the pitch is still 0.
        v.held = false;
        v.paused = true;
    };
    pause_voice(main_);
    for (auto& v : one_shots_) pause_voice(v);
}

void AudioSource::unpause() {
    if (main_.paused) start_voice(main_);
    for (auto& v : one_shots_)
        if (v.paused) start_voice(v);
}

bool AudioSource::is_playing() const {
    if (voice_playing(main_)) return true;
    return std::any_of(one_shots_.begin(), one_shots_.end(),
                       [this](const Voice& v) { return voice_playing(v); });
}

void AudioSource::play_one_shot(std::shared_ptr<const AudioClip> clip, float volume_scale) {
    if (!is_active_and_enabled() || !clip) return;
    // Finished one-shots give their voices back first, so that a new one can be had when the
    // device is near its limit.
    reap_one_shots();
    Voice v;
    v.id = AudioSystem::create_voice();
    if (!v.id) return;
    v.clip = std::move(clip);
    v.volume_scale = std::max(0.f, volume_scale);
    configure(v);
    start_voice(v);
    one_shots_.push_back(std::move(v));
}

void AudioSource::reap_one_shots() {
    auto done = [this](const Voice& v) {
        // Paused and held one-shots are not finished and must survive. remove_if tests each
        // element exactly once, so destroying the voice inside the predicate happens once per
        // voice.
        if (v.paused || voice_playing(v)) return false;
        AudioSystem::destroy_voice(v.id);
        return true;
    };
    one_shots_.erase(std::remove_if(one_shots_.begin(), one_shots_.end(), done), one_shots_.end());
}

double AudioSource::time() const {
    return main_.id ? AudioSystem::backend().offset(main_.id) : 0.0;
}

void AudioSource::set_time(double seconds) {
    // Without a voice the seek is dropped, not remembered for the next play().
    if (main_.id) AudioSystem::backend().set_offset(main_.id, std::max(0.0, seconds));
}

void AudioSource::start() {
    started_ = true;
    if (play_on_start) play();
}

void AudioSource::on_enable() {
    // Enabling before start() has run plays nothing, since start() does that itself; this covers
    // later re-enables and avoids starting the clip twice.
    if (started_ && play_on_start) play();
}

void AudioSource::on_disable() {
    stop();
}

void AudioSource::late_update() {
    if (!one_shots_.empty()) reap_one_shots();
    // At blend 0 the voice sits at a fixed zero offset from the listener, so movement changes
    // nothing.
    if (spatial_blend_ <= 0) return;
    if (main_.id) push_position(main_);
    for (auto& v : one_shots_) push_position(v);
}

}  // namespace engine
