/*
 * Converts between WAV files and mono float samples. read_wav() loads the whole file, walks its
 * chunks to note the format and where the samples lie, checks both, and then decodes each frame
 * and averages its channels. write_wav() goes the other way with one fixed form, 16-bit mono PCM.
 * Integers are put together and taken apart by shifts, as WAV stores them little-endian.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t read_u32(const uint8_t* p) {
    // Only the top byte needs the cast: a value of 128 or more shifted by 24 would not fit in an
    // int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t read_u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// One sample of `bytes` width at p, as -1..1.
float decode_sample(const uint8_t* p, int bytes, bool is_float) {
    if (is_float) {
        float f;
        std::memcpy(&f, p, sizeof f);
        return std::isfinite(f) ? f : 0.f;
    }
    switch (bytes) {
        case 1:
            return (p[0] - 128) / 128.f;  // 8-bit WAV is unsigned
        case 2:
            return static_cast<int16_t>(read_u16(p)) / 32768.f;
        case 3: {
            // The three bytes go into the top of the 32-bit value so that their sign bit becomes
            // its sign bit: 00 00 40 gives 0x40000000, which is 0.5.
            int32_t v = (p[0] << 8) | (p[1] << 16) | (uint32_t(p[2]) << 24);
            return static_cast<float>(v / 2147483648.0);
        }
        default:
            return static_cast<float>(static_cast<int32_t>(read_u32(p)) / 2147483648.0);
    }
}

std::nullopt_t fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put_u16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put_tag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::optional<SampleBuffer> read_wav(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(error, "cannot open " + path);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(&data[8], "WAVE", 4) != 0)
        return fail(error, path + " is not a RIFF/WAVE file");

    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* samples = nullptr;
    size_t sample_bytes = 0;
    // Chunks follow one another, each padded to an even length.
    for (size_t pos = 12; pos + 8 <= data.size();) {
        const uint8_t* chunk = &data[pos];
        // A chunk that claims more than is left is cut to the end of the file, so a truncated
        // recording still yields the samples it has.
        const size_t size = std::min<size_t>(read_u32(chunk + 4), data.size() - pos - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            format = read_u16(chunk + 8);
            channels = read_u16(chunk + 10);
            rate = read_u32(chunk + 12);
            bits = read_u16(chunk + 22);
            // The extensible form keeps the real format code in the first two bytes of its
            // sub-format field, 24 bytes into the chunk body.
            if (format == kFormatExtensible && size >= 40) format = read_u16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = chunk + 8;
            sample_bytes = size;
        }
        // A 5-byte chunk takes 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    const bool is_float = format == kFormatFloat && bits == 32;
    const bool is_pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!is_float && !is_pcm) return fail(error, path + ": unsupported sample format");
    // Zero channels would divide by zero below, and the rate limit makes the later cast to int
    // fit.
    if (channels == 0 || rate == 0 || rate > 1'000'000) return fail(error, path + ": bad format chunk");
    if (!samples) return fail(error, path + ": no data chunk");

    const int bytes = bits / 8;
    const size_t frame_bytes = static_cast<size_t>(bytes) * channels;
    SampleBuffer out;
    out.sample_rate = static_cast<int>(rate);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame,
    // give 2 samples.
    out.samples.resize(sample_bytes / frame_bytes);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += decode_sample(samples + i * frame_bytes + c * bytes, bytes, is_float);
        out.samples[i] = sum / channels;
    }
    return out;
}

bool write_wav(const std::string& path, const SampleBuffer& buffer) {
    const uint32_t data_bytes = static_cast<uint32_t>(buffer.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, kFormatPcm);
    put_u16(out, 1);  // mono
    put_u32(out, static_cast<uint32_t>(buffer.sample_rate));
    put_u32(out, static_cast<uint32_t>(buffer.sample_rate) * 2);
    put_u16(out, 2);   // bytes per frame
    put_u16(out, 16);  // bits per sample
    put_tag(out, "data");
    put_u32(out, data_bytes);
    for (float s : buffer.samples) {
        const float clipped = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
        // Scaling by 32767 keeps both ends in range: 1 becomes 32767, -1 becomes -32767 and 0.5
        // rounds to 16384.
        put_u16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767.f))));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace engine
