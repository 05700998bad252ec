#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
AudioListener* g_current = nullptr;

/// With no listener the ears go back to the world's origin, where they are at start, so what the next
/// scene's sounds do before its listener's first frame does not depend on where the last camera was.
void let_go(const AudioListener* listener) {
    if (g_current != listener) return;
    g_current = nullptr;
    AudioSystem::set_listener_position({});
}
}  // namespace

AudioListener::~AudioListener() {
    let_go(this);
}

float AudioListener::volume() {
    return AudioSystem::master_volume();
}
void AudioListener::set_volume(float volume) {
    AudioSystem::set_master_volume(volume);
}
AudioListener* AudioListener::current() {
    return g_current;
}

void AudioListener::on_enable() {
    g_current = this;
    push_position();
}

void AudioListener::on_disable() {
    let_go(this);
}

void AudioListener::late_update() {
    if (g_current == this) push_position();
}

void AudioListener::push_position() {
    AudioSystem::set_listener_position(transform().position());
}

}  // namespace engine
