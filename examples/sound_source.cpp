// Sound from a source: a 440 Hz tone made in memory plays on a looping AudioSource, and the mixer's
// output (OpenAL's loopback device, rendered on game time) is what the checks listen to: the tone is
// heard at its pitch, an octave up at pitch 2, and not at all once stopped. The picture is the wave.
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal_backend.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "example.h"

using namespace engine;

constexpr int kRate = OpenALBackend::kLoopbackRate;

double loudness(const std::vector<float>& mix) {  // root mean square
    double sum = 0;
    for (float s : mix) sum += double(s) * s;
    return mix.empty() ? 0 : std::sqrt(sum / static_cast<double>(mix.size()));
}
double pitch_heard(const std::vector<float>& mix) {  // upward zero crossings a second
    int up = 0;
    for (size_t i = 1; i < mix.size(); ++i) up += mix[i - 1] < 0 && mix[i] >= 0;
    return up * double(kRate) / static_cast<double>(mix.size());
}

int main(int argc, char** argv) {
    if (!AudioSystem::use_backend(AudioBackendKind::Loopback) ||
        std::string(AudioSystem::backend_name()) != "openal-loopback") {
        std::printf("sound_source: skipped, this OpenAL has no loopback device\n");
        return 77;
    }
    std::vector<float> tone(kRate);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] =
            0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / kRate));
    AudioSource* speaker = nullptr;
    Scene* scene = nullptr;
    example::Run run("sound_source", 960, 540, [&](Scene& s) {
        scene = &s;
        s.create_object("Main Camera")->add_component<Camera>()->orthographic_size = 1;
        speaker = s.create_object("Speaker")->add_component<AudioSource>();
        speaker->set_clip(AudioClip::from_samples("tone", tone, kRate));
        speaker->set_loop(true);
        speaker->play();
    });
    auto listen = [&](double seconds) {  // what the mixer made over that much game time, past its fade-in
        AudioSystem::take_rendered_mix();
        run.seconds(seconds);
        std::vector<float> mix = AudioSystem::take_rendered_mix();
        mix.erase(mix.begin(), mix.begin() + static_cast<long>(std::min(mix.size(), size_t(kRate / 20))));
        return mix;
    };
    const std::vector<float> heard = listen(0.5);
    run.check(loudness(heard) > 0.1, "the tone is heard (loudness " + std::to_string(loudness(heard)) + ")");
    run.check(std::fabs(pitch_heard(heard) - 440) < 6,
              "at 440 Hz (" + std::to_string(pitch_heard(heard)) + ")");
    speaker->set_pitch(2);
    const double octave = pitch_heard(listen(0.5));
    run.check(std::fabs(octave - 880) < 12,
              "pitch 2 plays it an octave up (" + std::to_string(octave) + " Hz)");
    speaker->stop();
    run.check(loudness(listen(0.3)) < 0.01, "stopped, the mix is silent");

    for (int i = 0; i < 240; ++i) {  // the first 10 ms heard, one bar per sample pair, across the picture
        const float s = heard[static_cast<size_t>(i) * 2];
        GameObject* bar = scene->create_object("Sample " + std::to_string(i));
        bar->transform().set_position({(static_cast<float>(i) - 120) / 120 * 1.7f, s, 0});
        bar->add_component<ShapeRenderer>(ShapeKind::Rect, Vec2{0.012f, 0.04f}, Color{0.15f, 0.88f, 1, 1});
    }
    run.frames(1);
    run.draw();
    return run.finish(argc, argv);
}
