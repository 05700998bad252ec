#include "engine/audio/sound_cache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/data_file.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'R', 'L', 'S', 'O', 'U', 'N', 'D', '\n'};
constexpr uint32_t kMaxKeyBytes = 4096;
constexpr uint64_t kMaxSamples = 1ull << 26;  // 25 minutes at 44.1 kHz: anything longer is damage
// The largest file a sound can make: magic, version, rate, key, count, samples and the checksum.
constexpr uint64_t kMaxFileBytes = sizeof kMagic + 4 + 4 + 4 + kMaxKeyBytes + 8 + 2 * kMaxSamples + 8;

// FNV-1a, used both for the file name of a key and for the checksum at the end of a file, so
// changing it orphans the files already written.
uint64_t fnv1a(const unsigned char* data, size_t size, uint64_t hash = 0xcbf29ce484222325ull) {
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 0x100000001b3ull;
    return hash;
}

template <typename T>
void put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Reads fixed-size values off the front of a byte string; any overrun marks it failed.
struct Reader {
    const std::string& bytes;
    size_t at = 0;
    bool failed = false;
    template <typename T>
    T take() {
        T value{};
        // A failed take returns zero and does not advance, so the caller can take several values
        // in a row and test failed once.
        if (bytes.size() - at < sizeof(T)) {
            failed = true;
            return value;
        }
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return value;
    }
};

}  // namespace

std::string SoundCache::path_of(const std::string& key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.pcm",
                  static_cast<unsigned long long>(
                      fnv1a(reinterpret_cast<const unsigned char*>(key.data()), key.size())));
    return folder_ + "/" + name;
}

SoundCache::Read SoundCache::read(const std::string& key, Pcm16& out, std::string* problem) const {
    if (folder_.empty()) return Read::Absent;
    const std::string path = path_of(key);
    FileRead file = read_regular_file(path, kMaxFileBytes);
    if (file.status == FileRead::Status::Missing) return Read::Absent;
    if (!file.ok()) {
        // Something not a file stands where the sound belongs: moved aside, so the remade sound can
        // take its name. A regular file in the way (too large, unreadable) is simply renamed over.
        std::string why = file.problem;
        if (file.status == FileRead::Status::NotRegular) {
            const std::string aside = set_aside(path);
            why += aside.empty() ? ", and it cannot be moved aside" : "; moved aside as " + aside;
        }
        if (problem) *problem = why;
        return Read::Damaged;
    }
    const std::string& bytes = file.bytes;

    Reader in{bytes};
    if (bytes.size() < sizeof kMagic + sizeof(uint64_t) ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return Read::Damaged;
    in.at = sizeof kMagic;
    const size_t body = bytes.size() - sizeof(uint64_t);
    uint64_t stored_sum = 0;
    std::memcpy(&stored_sum, bytes.data() + body, sizeof stored_sum);
    if (fnv1a(reinterpret_cast<const unsigned char*>(bytes.data()), body) != stored_sum) return Read::Damaged;

    const auto version = in.take<uint32_t>();
    const auto rate = in.take<int32_t>();
    const auto key_bytes = in.take<uint32_t>();
    if (in.failed || version != kFormatVersion || rate <= 0 || key_bytes > kMaxKeyBytes ||
        body - in.at < key_bytes)
        return Read::Damaged;
    // A different key under the same file name (a digest collision) is not this sound.
    if (bytes.compare(in.at, key_bytes, key) != 0 || key_bytes != key.size()) return Read::Damaged;
    in.at += key_bytes;
    const auto count = in.take<uint64_t>();
    if (in.failed || count > kMaxSamples || body - in.at != count * sizeof(int16_t)) return Read::Damaged;

    out.sample_rate = rate;
    out.samples.resize(static_cast<size_t>(count));
    std::memcpy(out.samples.data(), bytes.data() + in.at, static_cast<size_t>(count) * sizeof(int16_t));
    return Read::Found;
}

bool SoundCache::write(const std::string& key, const Pcm16& sound, std::string* error) const {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (folder_.empty()) return fail("no cache folder");
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return fail("cannot create " + folder_ + ": " + ec.message());

    std::string bytes(kMagic, sizeof kMagic);
    put<uint32_t>(bytes, kFormatVersion);
    put<int32_t>(bytes, sound.sample_rate);
    put<uint32_t>(bytes, static_cast<uint32_t>(key.size()));
    bytes += key;
    put<uint64_t>(bytes, sound.samples.size());
    bytes.append(reinterpret_cast<const char*>(sound.samples.data()), sound.samples.size() * sizeof(int16_t));
    put<uint64_t>(bytes, fnv1a(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));

    const FileWrite written = write_regular_file(path_of(key), bytes, InTheWay::SetAside);
    if (!written.ok) return fail("cannot write " + written.path + ": " + written.error);
    return true;
}

}  // namespace engine
