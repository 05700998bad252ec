// WAV files in and out: the game writes mono 16-bit and reads the common PCM and float layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

std::string temp_path(const std::string& name) {
    return ::testing::TempDir() + "redline_" + name;
}

// Appends the low `bytes` bytes of `v`, least significant first, the byte order of RIFF files:
// put(out, 8000, 4) adds 40 1F 00 00 in hex. A negative sample converted to unsigned keeps its
// two's complement pattern, so its low two or three bytes are still the right 16-bit or 24-bit
// value.
void put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A WAV file with the given layout holding `frames` (each frame's channels all equal to the value).
std::vector<uint8_t> wav_bytes(uint16_t format, uint16_t bits, uint16_t channels,
                               const std::vector<float>& frames) {
    // The samples are encoded first because both the RIFF size and the data chunk's size are
    // written ahead of them.
    std::vector<uint8_t> data;
    for (float v : frames)
        for (int c = 0; c < channels; ++c) {
            if (format == 3) {
                uint32_t raw;
                // Copies the bit pattern of the float; a cast would turn 0.5 into the integer 0.
                std::memcpy(&raw, &v, 4);
                put(data, raw, 4);
            } else if (bits == 8) {
                // 8-bit PCM is unsigned with silence at 128, so 0 becomes 128, 0.5 becomes 192 and
                // -1 becomes 1.
                put(data, static_cast<uint32_t>(std::lround(v * 127 + 128)), 1);
            } else {
                // Full scale is the largest signed value of the width, 32767 for 16 bits, so 0.5
                // is stored as 16384. It is a double because a float cannot hold the 2147483647 of
                // 32 bits exactly.
                const double scale = std::ldexp(1.0, bits - 1) - 1;
                put(data, static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * scale))), bits / 8);
            }
        }
    std::vector<uint8_t> out;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // Counts everything after this field: the WAVE tag, the format chunk with its header, the LIST
    // chunk with its header, the data header and the samples. Six mono 16-bit frames give 54 + 12
    // = 66.
    put(out, static_cast<uint32_t>(4 + 8 + 16 + 8 + 10 + 8 + data.size()), 4);
    tag("WAVE");
    tag("fmt ");
    put(out, 16, 4);
    put(out, format, 2);
    put(out, channels, 2);
    put(out, 8000, 4);
    put(out, 8000u * channels * bits / 8, 4);
    put(out, channels * bits / 8, 2);
    put(out, bits, 2);
    tag("LIST");  // an unrelated chunk the reader must step over
    // The length is even, so the chunk needs no padding byte before the next tag.
    put(out, 10, 4);
    out.insert(out.end(), 10, 0);
    tag("data");
    put(out, static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before a test opens the path again. Binary mode keeps bytes equal to a newline from being
    // translated.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(WavFile, WrittenFilesReadBackAsTheSameSound) {
    SampleBuffer buffer;
    buffer.sample_rate = 22050;
    // The 0.9 amplitude keeps these samples inside full scale, so only the one added below is
    // clipped.
    for (int i = 0; i < 2000; ++i) buffer.samples.push_back(0.9f * static_cast<float>(std::sin(i * 0.05)));
    buffer.samples.push_back(1.7f);  // too loud: clipped to full scale
    const std::string path = temp_path("roundtrip.wav");
    ASSERT_TRUE(write_wav(path, buffer));

    auto read = read_wav(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sample_rate, 22050);
    ASSERT_EQ(read->samples.size(), buffer.samples.size());
    // Stops before the last sample, which comes back as 1 and not as the 1.7 put in. One 16-bit
    // step is about 0.00003, well inside the tolerance.
    for (size_t i = 0; i + 1 < buffer.samples.size(); ++i)
        ASSERT_NEAR(read->samples[i], buffer.samples[i], 1e-4);
    EXPECT_NEAR(read->samples.back(), 1, 1e-4);
    EXPECT_NEAR(read->duration(), 2001 / 22050.0, 1e-9);
}

TEST(WavFile, ReadsCommonLayoutsMixedDownToMono) {
    struct Case {
        const char* name;
        uint16_t format, bits, channels;
        // Follows the step size of the layout: an 8-bit step is about 0.008, so 0.01 allows
        // roughly one step.
        double tolerance;
    };
    const std::vector<float> frames{0, 0.5f, -0.5f, 0.25f, -1, 0.99f};
    for (const Case& c : std::vector<Case>{{"pcm8_stereo", 1, 8, 2, 0.01},
                                           {"pcm16_mono", 1, 16, 1, 1e-4},
                                           {"pcm24_stereo", 1, 24, 2, 1e-6},
                                           {"pcm32_mono", 1, 32, 1, 1e-6},
                                           {"float_quad", 3, 32, 4, 1e-7}}) {
        const std::string path = temp_path(std::string(c.name) + ".wav");
        write_file(path, wav_bytes(c.format, c.bits, c.channels, frames));
        std::string error;
        auto read = read_wav(path, &error);
        ASSERT_TRUE(read) << c.name << ": " << error;
        EXPECT_EQ(read->sample_rate, 8000) << c.name;
        // One sample per frame, not per channel: the four-channel file holds 24 floats and must
        // read as 6 samples. As the channels of a frame are equal, their average is the frame's
        // value.
        ASSERT_EQ(read->samples.size(), frames.size()) << c.name;
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_NEAR(read->samples[i], frames[i], c.tolerance) << c.name;
    }
}

TEST(WavFile, BrokenFilesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // With no frames the file ends in the data chunk's tag and zero size, so dropping 8 bytes
    // leaves LIST as the last chunk.
    auto no_data = wav_bytes(1, 16, 1, {});
    no_data.resize(no_data.size() - 8);  // cut the data chunk's header off
    const std::vector<Case> cases{
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE"},
        {"bits12", wav_bytes(1, 12, 1, {0.5f}), "unsupported sample format"},
        {"adpcm", wav_bytes(2, 16, 1, {0.5f}), "unsupported sample format"},
        {"no_channels", wav_bytes(1, 16, 0, {}), "bad format chunk"},
        {"no_data", no_data, "no data chunk"},
    };
    for (const Case& c : cases) {
        const std::string path = temp_path(std::string(c.name) + ".wav");
        write_file(path, c.bytes);
        std::string error;
        EXPECT_FALSE(read_wav(path, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(read_wav(temp_path("absent.wav"), &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(AudioClip, LoadsWavFilesNamedAfterTheFileAndLogsFailures) {
    SampleBuffer buffer{std::vector<float>(4410, 0.25f), 44100};
    const std::string path = temp_path("horn.wav");
    ASSERT_TRUE(write_wav(path, buffer));
    auto clip = AudioClip::load_wav(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "redline_horn");
    EXPECT_EQ(clip->sample_rate(), 44100);
    EXPECT_NEAR(clip->length(), 0.1, 1e-9);
    // 0.25 * 32767 is 8191.75, which rounds to 8192.
    EXPECT_EQ(clip->samples()[100], std::lround(0.25 * 32767));

    Log::set_echo(false);
    // Taken just before the failing load, so the lines fetched below are only those logged since
    // and earlier tests cannot disturb the count.
    const uint64_t seq = Log::sequence();
    EXPECT_EQ(AudioClip::load_wav(temp_path("missing.wav")), nullptr);
    const auto lines = Log::since(seq, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("audio: cannot open"), std::string::npos);
    EXPECT_EQ(AudioClip::from_samples("bad rate", std::vector<float>{0.1f}, 0), nullptr);
}

}  // namespace
