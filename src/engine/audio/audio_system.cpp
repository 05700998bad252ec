/*
 * Owns the single backend and the settings that must outlast it: master volume, group volumes and
 * listener position. Setters work before any backend exists; install() passes the stored listener
 * values to a new one. Access through backend() opens it on demand and advances it by the game
 * time passed since the last access. Voices are counted here, which lets use_backend() refuse a
 * swap while ids of the old backend are in use.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/openal_backend.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace engine {
namespace {

// Plain flag, constant-initialised, so it can be read after the state below is destroyed.
bool g_alive = false;

struct SystemState {
    std::unique_ptr<AudioBackend> backend;
    double clock = 0;  // game time the backend has been advanced to
    float master_volume = 1;
    float group_volumes[2] = {1, 1};
    Vec3 listener_position{};
    int voices = 0;
    bool out_of_voices_logged = false;

    SystemState() { g_alive = true; }
    ~SystemState() {
        // Cleared before the backend goes, so calls made during its teardown already find the
        // system shut down.
        g_alive = false;
        backend.reset();
    }
};

SystemState& state() {
    static SystemState s;
    return s;
}

// OpenAL Soft limited to its null driver renders to nowhere on the wall clock; the silent backend
// keeps the same state on game time instead, which is what such runs (tests, CI) want.
bool only_null_driver() {
    const char* env = std::getenv("ALSOFT_DRIVERS");
    if (!env) return false;
    std::stringstream list(env);
    bool any = false;
    for (std::string name; std::getline(list, name, ',');) {
        // Trims spaces around each entry: "null, null" counts as null only, while "null,pulse"
        // returns false at the second name. An unset variable, or one with no names, also returns
        // false.
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        if (name.empty()) continue;
        if (name != "null") return false;
        any = true;
    }
    return any;
}

double game_time() {
    // Without an engine the clock's own value is returned, so no time passes for the backend.
    return Engine::exists() ? Engine::get().time().time : state().clock;
}

std::unique_ptr<AudioBackend> open_backend(AudioBackendKind kind) {
    if (kind == AudioBackendKind::Automatic)
        kind = Application::is_headless() ? AudioBackendKind::Silent : AudioBackendKind::Device;
    std::string error;
    std::unique_ptr<AudioBackend> backend;
    if (kind == AudioBackendKind::Device) {
        if (only_null_driver())
            error = "ALSOFT_DRIVERS=null gives no sound device";
        else
            backend = OpenALBackend::open_device(&error);
    }
    if (kind == AudioBackendKind::Loopback) backend = OpenALBackend::open_loopback(&error);
    // A Silent request reaches this point with no backend and no error, and so falls through
    // without a log line.
    if (backend) return backend;
    if (kind != AudioBackendKind::Silent) Log::write("audio: " + error + "; sound is silent");
    return std::make_unique<SilentBackend>();
}

void install(std::unique_ptr<AudioBackend> backend) {
    auto& s = state();
    s.backend = std::move(backend);
    // Starting from the current time keeps a backend opened 120 seconds into the game from being
    // advanced by 120 seconds at once.
    s.clock = game_time();
    s.backend->set_listener_gain(s.master_volume);
    s.backend->set_listener_position(s.listener_position);
}

}  // namespace

AudioBackend& AudioSystem::backend() {
    auto& s = state();
    if (!s.backend) install(open_backend(AudioBackendKind::Automatic));
    // A new engine starts its clock at 0 again: the clock only ever moves forward from there.
    const double now = game_time();
    if (now > s.clock) s.backend->advance(now - s.clock);
    // Stored even when time went back: if the clock falls from 300 to 0, this call advances
    // nothing, and a next call at 0.5 advances by 0.5.
    s.clock = now;
    return *s.backend;
}

const char* AudioSystem::backend_name() {
    return backend().name();
}

bool AudioSystem::use_backend(AudioBackendKind kind) {
    auto& s = state();
    // Voice ids belong to the backend that issued them and would mean nothing to its replacement.
    if (s.voices > 0) return false;
    s.backend.reset();  // at most one OpenAL context at a time
    install(open_backend(kind));
    return true;
}

float AudioSystem::master_volume() {
    return state().master_volume;
}
void AudioSystem::set_master_volume(float volume) {
    auto& s = state();
    s.master_volume = volume > 0 ? std::min(volume, 1.f) : 0.f;  // NaN reads as 0
    // Does not open a backend just to set a gain; install() sends the stored value later.
    if (s.backend) s.backend->set_listener_gain(s.master_volume);
}

float AudioSystem::group_volume(AudioGroup group) {
    return state().group_volumes[static_cast<int>(group)];
}

void AudioSystem::set_group_volume(AudioGroup group, float volume) {
    // The volume must be stored before the refresh, because each source reads it back through
    // group_volume(). The enum value is the array index, so another group needs another entry in
    // group_volumes.
    state().group_volumes[static_cast<int>(group)] = volume > 0 ? std::min(volume, 1.f) : 0.f;
    AudioSource::refresh_gains(group);
}

Vec3 AudioSystem::listener_position() {
    return state().listener_position;
}
void AudioSystem::set_listener_position(Vec3 position) {
    auto& s = state();
    s.listener_position = position;
    if (s.backend) s.backend->set_listener_position(position);
}

VoiceId AudioSystem::create_voice() {
    const VoiceId voice = backend().create_voice();
    auto& s = state();
    if (voice) {
        ++s.voices;
    } else if (!s.out_of_voices_logged) {
        s.out_of_voices_logged = true;
        Log::write("audio: the sound device has no voices left; some sounds are silent");
    }
    return voice;
}

void AudioSystem::destroy_voice(VoiceId voice) {
    // The flag is tested before state() is touched, since that object may already be destroyed at
    // exit. Id 0 is ignored and not counted, so callers may pass a voice that was never created.
    if (!g_alive || !voice) return;
    backend().destroy_voice(voice);
    --state().voices;
}

int AudioSystem::live_voice_count() {
    return state().voices;
}

std::vector<float> AudioSystem::take_rendered_mix() {
    auto* loopback = dynamic_cast<OpenALBackend*>(&backend());
    return loopback ? loopback->take_rendered() : std::vector<float>{};
}

void AudioSystem::release_clip(uint64_t clip_id) {
    // Reads the pointer directly instead of calling backend(), so that freeing a clip neither
    // opens a device nor advances the clock.
    if (g_alive && state().backend) state().backend->release_clip(clip_id);
}

// Also false until the state is first used, when no voices exist to free.
bool AudioSystem::alive() {
    return g_alive;
}

}  // namespace engine
