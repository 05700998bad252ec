/*
 * Keeps one process-wide pointer to the current listener and copies that listener's position into
 * AudioSystem on enable and on each late update; volume calls go straight to AudioSystem.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
AudioListener* g_current = nullptr;
}

AudioListener::~AudioListener() {
    if (g_current == this) g_current = nullptr;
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
    // With A enabled and then B, disabling A must leave B current, hence the check.
    if (g_current == this) g_current = nullptr;
}

void AudioListener::late_update() {
    if (g_current == this) push_position();
}

void AudioListener::push_position() {
    AudioSystem::set_listener_position(transform().position());
}

}  // namespace engine
