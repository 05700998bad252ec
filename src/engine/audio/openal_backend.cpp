/*
 * Drives OpenAL for the game's voices: a voice id is the OpenAL source name itself, and clips are
 * uploaded once into buffers that voices share by clip id. open_device() and open_loopback() build
 * the device and context, then finish_setup() makes that context current, which the plain al calls
 * in the other methods rely on. A sound device plays by itself, whereas a loopback device makes
 * sound only inside advance(), which mixes the frames due and stores them as mono until
 * take_rendered() hands them over.
 */
#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
// The web build's OpenAL has no extension header and no loopback device (what the sound tests render to).
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define REDLINE_AL_LOOPBACK 1
#endif

#include <cmath>
#include <utility>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace {
ALCdevice* as_device(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* as_context(void* p) {
    return static_cast<ALCcontext*>(p);
}
}  // namespace

OpenALBackend::OpenALBackend(void* device, void* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {}

OpenALBackend::~OpenALBackend() {
    // Deleting buffers needs this context current. It is then released before being destroyed,
    // because OpenAL does not let a current context be destroyed, and the device closes last since
    // the context belongs to it.
    alcMakeContextCurrent(as_context(context_));
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(as_context(context_));
    alcCloseDevice(as_device(device_));
}

std::unique_ptr<OpenALBackend> OpenALBackend::open_device(std::string* error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error) *error = "no OpenAL device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        if (error) *error = "the OpenAL device refused a context";
        return nullptr;
    }
    std::unique_ptr<OpenALBackend> backend(new OpenALBackend(device, context, false));
    // From here the backend owns device and context, so a failed setup closes both through its
    // destructor.
    if (!backend->finish_setup(error)) return nullptr;
    return backend;
}

std::unique_ptr<OpenALBackend> OpenALBackend::open_loopback(std::string* error) {
#if !defined(REDLINE_AL_LOOPBACK)
    if (error) *error = "OpenAL has no loopback device";
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        if (error) *error = "OpenAL has no loopback device";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device || !render) {
        if (device) alcCloseDevice(device);
        if (error) *error = "the OpenAL loopback device could not be opened";
        return nullptr;
    }
    // Plain stereo: no head-related filtering, so what is rendered is gain and pitch only.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 kLoopbackRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    // A loopback device has no output format of its own, so the attributes fix it here:
    // interleaved stereo floats, the layout advance() expects in its chunk.
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        if (error) *error = "the OpenAL loopback device refused a context";
        return nullptr;
    }
    std::unique_ptr<OpenALBackend> backend(new OpenALBackend(device, context, true));
    backend->render_ = reinterpret_cast<void*>(render);
    if (!backend->finish_setup(error)) return nullptr;
    return backend;
#endif
}

bool OpenALBackend::finish_setup(std::string* error) {
    // The current context is shared by the whole process, so making another one current would
    // redirect the later voice calls of this backend.
    if (!alcMakeContextCurrent(as_context(context_))) {
        if (error) *error = "the OpenAL context could not be made current";
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0.f);  // nothing sets velocities; keep pitch exactly what the game asks
    alGetError();
    return true;
}

VoiceId OpenALBackend::create_voice() {
    ALuint source = 0;
    // OpenAL holds an error until it is read, so an old one is cleared first; otherwise it would
    // be taken for a failure of alGenSources.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // With rolloff 1 the clamped inverse model gives reference / distance beyond the reference
    // distance: at reference 10, a source 40 away plays at a quarter of its gain, and one nearer
    // than 10 at full gain.
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.f);
    return source;
}

void OpenALBackend::destroy_voice(VoiceId voice) {
    ALuint source = voice;
    alSourceStop(source);
    alDeleteSources(1, &source);
}

// Uploads a clip at its first use and finds it by id afterwards. A failure returns 0 and is not
// remembered, so the next set_clip() with that clip tries again.
unsigned OpenALBackend::buffer_for(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.id()); it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto samples = clip.samples();
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                 clip.sample_rate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[clip.id()] = buffer;
    return buffer;
}

void OpenALBackend::set_clip(VoiceId voice, const AudioClip* clip) {
    // The source must be stopped first, as OpenAL refuses to change the buffer of a playing or
    // paused one. Buffer 0, from a null clip or a failed upload, detaches whatever was there.
    alSourceStop(voice);
    const ALuint buffer = clip ? buffer_for(*clip) : 0;
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
}

void OpenALBackend::set_gain(VoiceId voice, float gain) {
    alSourcef(voice, AL_GAIN, gain);
}
void OpenALBackend::set_pitch(VoiceId voice, float pitch) {
    alSourcef(voice, AL_PITCH, pitch);
}
void OpenALBackend::set_looping(VoiceId voice, bool loop) {
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}
void OpenALBackend::set_reference_distance(VoiceId voice, float units) {
    alSourcef(voice, AL_REFERENCE_DISTANCE, units);
}
void OpenALBackend::set_position(VoiceId voice, Vec3 p, bool listener_relative) {
    alSourcei(voice, AL_SOURCE_RELATIVE, listener_relative ? AL_TRUE : AL_FALSE);
    alSource3f(voice, AL_POSITION, p.x, p.y, p.z);
}

void OpenALBackend::play(VoiceId voice) {
    alSourcePlay(voice);
}
void OpenALBackend::pause(VoiceId voice) {
    alSourcePause(voice);
}
void OpenALBackend::stop(VoiceId voice) {
    alSourceStop(voice);
    alSourceRewind(voice);
}

VoiceState OpenALBackend::state(VoiceId voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    // Covers a source never played or just rewound, which OpenAL reports as initial rather than
    // stopped.
    return VoiceState::Stopped;
}

double OpenALBackend::offset(VoiceId voice) {
    ALfloat seconds = 0;
    alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
    return seconds;
}
void OpenALBackend::set_offset(VoiceId voice, double seconds) {
    alSourcef(voice, AL_SEC_OFFSET, static_cast<float>(seconds));
}

void OpenALBackend::set_listener_gain(float gain) {
    alListenerf(AL_GAIN, gain);
}
void OpenALBackend::set_listener_position(Vec3 p) {
    alListener3f(AL_POSITION, p.x, p.y, p.z);
}

void OpenALBackend::advance(double seconds) {
    if (!loopback_ || seconds <= 0) return;
    // The fraction of a frame is carried over so that short steps do not lose time: 1/144 s is
    // 306.25 frames, so 306 are mixed and 0.25 waits for the next call.
    pending_frames_ += seconds * kLoopbackRate;
    constexpr int kChunk = 4096;
    float chunk[kChunk * 2];
    while (pending_frames_ >= 1) {
        const int frames = static_cast<int>(std::fmin(pending_frames_, kChunk));
#if defined(REDLINE_AL_LOOPBACK)
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(as_device(device_), chunk, frames);
#endif
        for (int i = 0; i < frames; ++i) rendered_.push_back(0.5f * (chunk[2 * i] + chunk[2 * i + 1]));
        pending_frames_ -= frames;
    }
    // Keep the last minute only: nothing listens to more, and long runs must not grow without end.
    constexpr size_t kKeep = 60 * kLoopbackRate;
    // Trimming waits for two minutes of sound and cuts back to one, so the costly move of the kept
    // samples happens rarely instead of at each call.
    if (rendered_.size() > 2 * kKeep) rendered_.erase(rendered_.begin(), rendered_.end() - kKeep);
}

void OpenALBackend::release_clip(uint64_t clip_id) {
    auto it = buffers_.find(clip_id);
    if (it == buffers_.end()) return;
    alDeleteBuffers(1, &it->second);
    buffers_.erase(it);
}

std::vector<float> OpenALBackend::take_rendered() {
    return std::exchange(rendered_, {});
}

}  // namespace engine
