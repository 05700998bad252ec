/*
 * Keeps the books of playback without making sound: each voice in the map holds a clip length, a
 * position, a pitch and a state, and advance() moves the playing ones forward. An unknown voice id
 * is ignored by the setters and reads as Stopped at offset 0.
 */
#include "engine/audio/silent_backend.h"

#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine {

SilentBackend::Voice* SilentBackend::find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId SilentBackend::create_voice() {
    const VoiceId id = next_id_++;
    voices_[id] = Voice{};
    return id;
}

void SilentBackend::set_clip(VoiceId voice, const AudioClip* clip) {
    if (Voice* v = find(voice)) {
        v->state = VoiceState::Stopped;
        v->position = 0;
        v->length = clip ? clip->length() : 0;
    }
}

void SilentBackend::set_pitch(VoiceId voice, float pitch) {
    if (Voice* v = find(voice)) v->pitch = pitch;
}
void SilentBackend::set_looping(VoiceId voice, bool loop) {
    if (Voice* v = find(voice)) v->loop = loop;
}

void SilentBackend::play(VoiceId voice) {
    Voice* v = find(voice);
    if (!v) return;
    // Like OpenAL: a voice with nothing to play ends at once.
    if (v->length <= 0) {
        v->state = VoiceState::Stopped;
        return;
    }
    // The position is kept, so a paused voice resumes where it was and a set_offset() made
    // beforehand holds.
    v->state = VoiceState::Playing;
}

void SilentBackend::pause(VoiceId voice) {
    if (Voice* v = find(voice); v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void SilentBackend::stop(VoiceId voice) {
    if (Voice* v = find(voice)) {
        v->state = VoiceState::Stopped;
        v->position = 0;
    }
}

VoiceState SilentBackend::state(VoiceId voice) {
    Voice* v = find(voice);
    return v ? v->state : VoiceState::Stopped;
}

double SilentBackend::offset(VoiceId voice) {
    Voice* v = find(voice);
    return v ? v->position : 0;
}

void SilentBackend::set_offset(VoiceId voice, double seconds) {
    if (Voice* v = find(voice)) v->position = std::fmax(0.0, std::fmin(seconds, v->length));
}

void SilentBackend::advance(double seconds) {
    for (auto& [id, v] : voices_) {
        if (v.state != VoiceState::Playing) continue;
        v.position += seconds * v.pitch;
        if (v.position < v.length) continue;
        if (v.loop) {
            // play() refuses an empty clip and set_clip() stops the voice, so the length is above
            // 0 here. fmod keeps the overshoot: 0.5 s at pitch 1 from 1.9 in a 2 s loop goes to
            // 2.4 and lands on 0.4.
            v.position = std::fmod(v.position, v.length);
        } else {
            v.state = VoiceState::Stopped;
            v.position = 0;
        }
    }
}

}  // namespace engine
