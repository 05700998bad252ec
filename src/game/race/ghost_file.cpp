#include "game/race/ghost_file.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string_view>
#include <system_error>

#include "engine/core/data_file.h"
#include "engine/core/log.h"

namespace game {
namespace {

constexpr const char* kGhostsFolder = "ghosts";
constexpr char kMagic[8] = {'R', 'L', 'G', 'H', 'O', 'S', 'T', 0};
// Magic 8, version 4 and length 4 make 16 bytes; with the checksum's 8, no valid file is shorter
// than 24.
constexpr size_t kHeader = sizeof kMagic + 4 + 4;
constexpr size_t kChecksum = 8;
// Three poses of x, y and angle. decode_ghost derives the expected payload size from this, so it
// must match the loops that write and read the frames.
constexpr size_t kFloatsPerFrame = 9;
// Larger than any real file: the frame limit plus the names.
constexpr size_t kMaxFile =
    kHeader + kChecksum + 2 * (2 + 65535) + 12 + GhostRecording::kMaxFrames * kFloatsPerFrame * 4;

std::string_view as_text(const std::vector<unsigned char>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Unsigned overflow in the multiplication is part of the hash: it works modulo 2^64. Changing the
// constants, or the order of xor and multiply, makes existing files fail their checksum.
uint64_t fnv1a(const unsigned char* data, size_t n) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < n; ++i) {
        h ^= data[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

class Writer {
  public:
    std::vector<unsigned char> bytes;
    void u16(uint16_t v) { put(v, 2); }
    void u32(uint32_t v) { put(v, 4); }
    void u64(uint64_t v) { put(v, 8); }
    void f32(float v) {
        // The float's bits are copied as they are, so a value comes back exactly; memcpy does this
        // without breaking the aliasing rules.
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    // The prefix and the copied bytes use the same cap, so the length always matches what follows
    // it, even for a name that had to be cut.
    void text(const std::string& s) {
        u16(static_cast<uint16_t>(std::min<size_t>(s.size(), 65535)));
        bytes.insert(bytes.end(), s.begin(),
                     s.begin() + static_cast<long>(std::min<size_t>(s.size(), 65535)));
    }

  private:
    // Shifting puts the low byte first whatever the machine's own byte order: 0x0102 with n = 2 is
    // stored as 02 01.
    void put(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
};

// Bounds-checked cursor over bytes it does not own, so the buffer must outlive it. A read that
// does not fit returns zero or an empty string and clears ok_, which is never set again; callers
// can therefore read several fields and test ok() once.
class Reader {
  public:
    Reader(const unsigned char* data, size_t n) : data_(data), n_(n) {}
    bool ok() const { return ok_; }
    size_t left() const { return n_ - at_; }
    uint64_t get(int n) {
        // Compared with what is left rather than by adding to at_, so a large length cannot wrap
        // around.
        if (left() < static_cast<size_t>(n)) {
            ok_ = false;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint64_t>(data_[at_ + static_cast<size_t>(i)]) << (8 * i);
        at_ += static_cast<size_t>(n);
        return v;
    }
    float f32() {
        const uint32_t bits = static_cast<uint32_t>(get(4));
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    std::string text() {
        const size_t n = static_cast<size_t>(get(2));
        if (left() < n) {
            ok_ = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return s;
    }

  private:
    const unsigned char* data_;
    size_t n_;
    size_t at_ = 0;
    bool ok_ = true;
};

// Works byte by byte: "Kestrel Wagon" becomes "Kestrel_Wagon", and a letter encoded in two bytes
// becomes two underscores. Distinct names can end up alike here, which is one reason decode_ghost
// compares the names stored inside the file.
std::string safe_name(const std::string& name) {
    std::string out;
    for (char ch : name) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                           ch == '-' || ch == '_';
        out += plain ? ch : '_';
    }
    return out.empty() ? "_" : out;
}

bool finite_pose(const GhostPose& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.angle);
}

}  // namespace

std::filesystem::path ghost_path(const std::filesystem::path& data_folder, const std::string& car,
                                 const std::string& scene) {
    return data_folder / kGhostsFolder / (safe_name(car) + "_" + safe_name(scene) + ".ghost");
}

std::vector<unsigned char> encode_ghost(const GhostRecording& recording) {
    // The payload is built first because the header needs its length and the trailer its checksum.
    // For "Kestrel Wagon" on "1_NightCity" with 750 steps it takes 15 + 13 + 12 + 27000 = 27040
    // bytes, and the file 27064.
    Writer payload;
    payload.text(recording.car);
    payload.text(recording.scene);
    payload.f32(recording.race_time);
    payload.f32(recording.finish_time);
    payload.u32(static_cast<uint32_t>(recording.frames.size()));
    for (const GhostFrame& f : recording.frames)
        for (const GhostPose* p : {&f.body, &f.front, &f.rear}) {
            payload.f32(p->x);
            payload.f32(p->y);
            payload.f32(p->angle);
        }
    Writer file;
    file.bytes.assign(kMagic, kMagic + sizeof kMagic);
    file.u32(GhostRecording::kVersion);
    file.u32(static_cast<uint32_t>(payload.bytes.size()));
    file.bytes.insert(file.bytes.end(), payload.bytes.begin(), payload.bytes.end());
    file.u64(fnv1a(payload.bytes.data(), payload.bytes.size()));
    return file.bytes;
}

GhostRead decode_ghost(const std::vector<unsigned char>& bytes, const std::string& car,
                       const std::string& scene) {
    auto refuse = [](std::string why) { return GhostRead{std::nullopt, std::move(why)}; };
    if (bytes.size() < kHeader + kChecksum || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return refuse("not a ghost recording");
    Reader header(bytes.data() + sizeof kMagic, 8);
    const uint32_t version = static_cast<uint32_t>(header.get(4));
    const uint32_t length = static_cast<uint32_t>(header.get(4));
    if (version == 1) return refuse("recorded on the older, longer strip");
    if (version != GhostRecording::kVersion) return refuse("format version " + std::to_string(version));
    if (length != bytes.size() - kHeader - kChecksum) return refuse("truncated or padded");
    const unsigned char* payload = bytes.data() + kHeader;
    Reader tail(payload + length, kChecksum);
    if (tail.get(8) != fnv1a(payload, length)) return refuse("checksum mismatch");

    Reader in(payload, length);
    GhostRecording r;
    r.car = in.text();
    r.scene = in.text();
    r.race_time = in.f32();
    r.finish_time = in.f32();
    const uint32_t count = static_cast<uint32_t>(in.get(4));
    if (!in.ok()) return refuse("truncated");
    if (r.car != car || r.scene != scene) return refuse("recorded for " + r.car + " on " + r.scene);
    if (count == 0 || count > GhostRecording::kMaxFrames)
        return refuse("absurd length of " + std::to_string(count) + " steps");
    if (in.left() != static_cast<size_t>(count) * kFloatsPerFrame * 4)
        return refuse("step count does not match");
    if (!std::isfinite(r.race_time) || r.race_time <= 0 || !std::isfinite(r.finish_time) ||
        r.finish_time <= 0)
        return refuse("no race time");
    r.frames.resize(count);
    for (GhostFrame& f : r.frames) {
        for (GhostPose* p : {&f.body, &f.front, &f.rear}) {
            p->x = in.f32();
            p->y = in.f32();
            p->angle = in.f32();
            if (!finite_pose(*p)) return refuse("a pose is not a number");
        }
    }
    return GhostRead{std::move(r), {}};
}

std::optional<GhostRecording> load_ghost(const std::filesystem::path& data_folder, const std::string& car,
                                         const std::string& scene) {
    const std::filesystem::path path = ghost_path(data_folder, car, scene);
    engine::FileRead file = engine::read_regular_file(path.string(), kMaxFile);
    if (file.status == engine::FileRead::Status::Missing) return std::nullopt;
    GhostRead read;
    if (file.ok()) {
        const auto* begin = reinterpret_cast<const unsigned char*>(file.bytes.data());
        read = decode_ghost(std::vector<unsigned char>(begin, begin + file.bytes.size()), car, scene);
    } else {
        read.refusal = file.problem;
        // Not a file at all: moved aside, so the next finished run can be kept under its name.
        if (file.status == engine::FileRead::Status::NotRegular) {
            const std::string aside = engine::set_aside(path.string());
            if (!aside.empty())
                read.refusal += "; moved aside as " + std::filesystem::path(aside).filename().string();
        }
    }
    if (read.recording) return read.recording;
    // Once per file and process: a retry of the same trial does not fill the log.
    static std::set<std::string> told;
    if (told.insert(path.string()).second)
        engine::log_line("ghost: ignoring ", path.filename().string(), " (", read.refusal,
                         "); the next finished run replaces it");
    return std::nullopt;
}

bool save_ghost(const std::filesystem::path& data_folder, const GhostRecording& recording) {
    const std::filesystem::path path = ghost_path(data_folder, recording.car, recording.scene);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const engine::FileWrite written = engine::write_regular_file(
        path.string(), as_text(encode_ghost(recording)), engine::InTheWay::SetAside);
    if (!written.ok)
        engine::log_line("ghost: cannot save ", path.string(), "; this run is not kept as a ghost");
    return written.ok;
}

namespace {
// Removes a folder and all in it; false (logged) when something of it stays.
bool remove_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!ec && !std::filesystem::exists(folder, ec)) return true;
    engine::log_line("ghost: cannot delete ", folder.string(), " (", ec.message(), ")");
    return false;
}

std::filesystem::path set_aside_folder(const std::filesystem::path& data_folder) {
    return data_folder / (std::string(kGhostsFolder) + ".reset");
}
}  // namespace

bool set_ghosts_aside(const std::filesystem::path& data_folder) {
    const std::filesystem::path folder = data_folder / kGhostsFolder;
    const std::filesystem::path aside = set_aside_folder(data_folder);
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec) && !ec) return true;
    remove_folder(aside);  // what an earlier reset cut short left there
    std::filesystem::rename(folder, aside, ec);
    if (!ec) return true;
    engine::log_line("ghost: cannot move ", folder.string(), " aside (", ec.message(), "); deleting it");
    return remove_folder(folder);
}

bool delete_ghosts(const std::filesystem::path& data_folder) {
    const bool aside_gone = remove_folder(set_aside_folder(data_folder));
    return remove_folder(data_folder / kGhostsFolder) && aside_gone;
}

}  // namespace game
