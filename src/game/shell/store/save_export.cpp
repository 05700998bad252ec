#include "game/shell/store/save_export.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/data_file.h"
#include "engine/core/log.h"
#include "game/shell/store/progress_store.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The file: magic, format, value count, the values (key hash, type, length, sealed box), a keyed
// BLAKE2b-256 tag of everything before it under the store's key material (any change, reordering or
// splice of records), then the BLAKE2b-256 checksum of everything before it (damage anywhere, the tag
// included). Numbers are little-endian.
constexpr std::array<char, 8> kMagic{'R', 'L', 'S', 'A', 'V', 'E', '\n', '\x1a'};
constexpr size_t kChecksumBytes = 32;
constexpr size_t kTagBytes = 32;
constexpr size_t kHeaderBytes = kMagic.size() + 4 + 4;
constexpr size_t kValueHeadBytes = 16 + 1 + 4;
// Format 1 ended with the checksum alone: records of two files could be combined into one it accepts.
constexpr uint32_t kUnsealedFormat = 1;

// Lowest byte first whatever the machine's own order: 300 (0x12C) becomes 2C 01 00 00.
void put_u32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// The caller must have checked that four bytes follow `at`. The cast to uint8_t comes first
// because a signed char of 0x80 or more would otherwise extend its sign into the higher bytes.
uint32_t get_u32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return v;
}

// `length` lets decode hash only the part before the stored sum without copying it. No key is
// passed, so anyone can compute the sum; it detects accidents only.
std::array<uint8_t, kChecksumBytes> checksum(const std::string& bytes, size_t length) {
    std::array<uint8_t, kChecksumBytes> sum{};
    crypto_generichash(sum.data(), sum.size(), reinterpret_cast<const uint8_t*>(bytes.data()), length,
                       nullptr, 0);
    return sum;
}

void append(std::string& out, const std::array<uint8_t, 32>& bytes) {
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string encode(const std::vector<ProgressStore::SealedValue>& values) {
    std::string out(kMagic.begin(), kMagic.end());
    put_u32(out, kSaveExportFormat);
    put_u32(out, static_cast<uint32_t>(values.size()));
    for (const auto& v : values) {
        out.append(reinterpret_cast<const char*>(v.key.data()), v.key.size());
        out.push_back(static_cast<char>(v.type));
        put_u32(out, static_cast<uint32_t>(v.sealed.size()));
        out += v.sealed;
    }
    append(out, ProgressStore::instance().file_tag(out));
    append(out, checksum(out, out.size()));
    return out;
}

// The values of a whole file, or the reason it is not one.
bool decode(const std::string& bytes, std::vector<ProgressStore::SealedValue>& values, std::string& error) {
    if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        error = "it is not a Redline save file";
        return false;
    }
    if (bytes.size() < kHeaderBytes) {
        error = "the file is cut short";
        return false;
    }
    const uint32_t format = get_u32(bytes, kMagic.size());
    if (format > kSaveExportFormat) {
        error = "it was written by a newer version of Redline (save format " + std::to_string(format) +
                "; this game reads format " + std::to_string(kSaveExportFormat) + ")";
        return false;
    }
    if (format == kUnsealedFormat) {
        error =
            "it was written by an older version of Redline (save format 1), whose files cannot be "
            "checked for changes; this game reads format " +
            std::to_string(kSaveExportFormat) + " only";
        return false;
    }
    if (bytes.size() < kHeaderBytes + kChecksumBytes + kTagBytes) {
        error = "the file is cut short";
        return false;
    }
    const size_t body_end = bytes.size() - kChecksumBytes - kTagBytes;
    const uint32_t count = get_u32(bytes, kMagic.size() + 4);
    size_t at = kHeaderBytes;
    bool cut = count > (body_end - kHeaderBytes) / kValueHeadBytes;
    for (uint32_t i = 0; i < count && !cut; ++i) {
        if (body_end - at < kValueHeadBytes) {
            cut = true;
            break;
        }
        ProgressStore::SealedValue v;
        std::memcpy(v.key.data(), bytes.data() + at, v.key.size());
        v.type = static_cast<uint8_t>(bytes[at + 16]);
        const uint32_t length = get_u32(bytes, at + 17);
        at += kValueHeadBytes;
        if (body_end - at < length) {
            cut = true;
            break;
        }
        v.sealed.assign(bytes, at, length);
        at += length;
        values.push_back(std::move(v));
    }
    const auto sum = checksum(bytes, body_end + kTagBytes);
    if (sodium_memcmp(sum.data(), bytes.data() + body_end + kTagBytes, sum.size()) != 0) {
        error = cut ? "the file is cut short" : "the file is damaged (its checksum does not match)";
        return false;
    }
    const auto tag = ProgressStore::instance().file_tag(std::string_view(bytes).substr(0, body_end));
    if (sodium_memcmp(tag.data(), bytes.data() + body_end, tag.size()) != 0) {
        error = "it is not sealed with this game's key (a file of another Redline build, or edited)";
        return false;
    }
    if (cut || at != body_end || format == 0) {
        error = cut              ? "the file is damaged (its records run past its end)"
                : at != body_end ? "the file is damaged (bytes follow its last record)"
                                 : "the file is damaged (save format 0)";
        return false;
    }
    return true;
}

// The file the player named (a link to a file is followed), read only when it is a regular file no
// larger than the limit: a FIFO or a device is never opened, a sparse giant never read.
bool read_bounded(const std::string& path, std::string& bytes, std::string& error) {
    engine::FileRead file = engine::read_regular_file(path, kMaxSaveExportBytes, engine::Links::Follow);
    switch (file.status) {
        case engine::FileRead::Status::Read:
            bytes = std::move(file.bytes);
            return true;
        case engine::FileRead::Status::Missing:
            error = "there is no such file";
            break;
        case engine::FileRead::Status::NotRegular:
            error = "it is not a file (" + file.problem + ")";
            break;
        case engine::FileRead::Status::TooLarge:
            error = "the file is too large to be a save (" + file.problem + ")";
            break;
        case engine::FileRead::Status::Unreadable:
            error = "the file cannot be read (" + file.problem + ")";
            break;
    }
    return false;
}

// Year, month and day come first, in that order, so names sort by time; a clock time of 14:07:09
// ends the name as 140709.
std::string stamp_name() {
    const int64_t t = engine::Clock::now();
    std::string stamp = engine::format_timestamp(t);  // "dd/MM/yyyy HH:mm:ss"
    // -> yyyyMMdd-HHmmss
    std::string name = "redline-save-" + stamp.substr(6, 4) + stamp.substr(3, 2) + stamp.substr(0, 2) + "-" +
                       stamp.substr(11, 2) + stamp.substr(14, 2) + stamp.substr(17, 2);
    return name;
}

// The whole path, so the player (and the log) can find the file whatever the working folder.
std::string whole_path(const std::string& path) {
    std::error_code ec;
    const fs::path whole = fs::absolute(path, ec).lexically_normal();
    return ec ? path : whole.string();
}

}  // namespace

SaveTransfer export_save(const std::string& path) {
    SaveTransfer r;
    r.path = whole_path(path);
    try {
        const auto values = ProgressStore::instance().sealed_values();
        const std::string bytes = encode(values);
        // Only ever a regular file or a new name: a device, a FIFO or a folder at PATH is refused, and a
        // link is followed only to a regular file (that file is replaced, the link stays).
        const engine::FileWrite written =
            engine::write_regular_file(path, bytes, engine::InTheWay::Refuse, engine::Links::Follow);
        if (!written.ok) {
            r.error = written.error;
            return r;
        }
        r.ok = true;
        r.values = values.size();
        // The file written (a followed link's target), by its whole path.
        r.path = whole_path(written.path);
        engine::log_line("save export: wrote ", r.values, " values to ", r.path);
    } catch (const std::exception& e) {
        r.error = std::string("the export failed (") + e.what() + ")";
    }
    return r;
}

SaveTransfer export_save_to_folder(const std::string& data_dir) {
    const fs::path folder = fs::path(data_dir) / kExportsFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        SaveTransfer r;
        r.path = folder.string();
        r.error = "the exports folder cannot be made (" + ec.message() + ")";
        return r;
    }
    // Two exports in the same second get distinct names.
    const std::string base = stamp_name();
    fs::path path = folder / (base + kSaveExportExtension);
    for (int n = 2; fs::exists(fs::symlink_status(path, ec)) && n < 100; ++n)
        path = folder / (base + "-" + std::to_string(n) + kSaveExportExtension);
    return export_save(path.string());
}

SaveTransfer import_save(const std::string& path) {
    SaveTransfer r;
    r.path = path;
    try {
        std::string bytes;
        std::vector<ProgressStore::SealedValue> values;
        if (!read_bounded(path, bytes, r.error) || !decode(bytes, values, r.error)) return r;
        ProgressStore& store = ProgressStore::instance();
        const auto before = store.sealed_values();
        r.error = store.replace_with_sealed(values);
        if (!r.error.empty()) return r;
        store.Save();
        if (store.unsaved()) {
            // Held only in memory, the import would be gone at a kill, and the old progress back: the
            // progress goes back to what the file holds, and the player is told.
            store.replace_with_sealed(before, false);
            r.error = "it could not be saved (the data folder cannot be written now, or the disk is full)";
            return r;
        }
        r.ok = true;
        r.values = values.size();
        engine::log_line("save import: ", r.values, " values from ", path);
    } catch (const std::exception& e) {
        r.error = std::string("the import failed (") + e.what() + ")";
    }
    if (!r.ok) engine::log_line("save import refused: ", path, ": ", r.error);
    return r;
}

// Returns an empty string when the folder is absent or holds no export. Errors go to `ec`, which
// ends the scan, or to `file_ec`, which skips just that entry.
std::string newest_export(const std::string& data_dir) {
    std::error_code ec;
    std::string best;
    fs::file_time_type best_time{};
    for (fs::directory_iterator it(fs::path(data_dir) / kExportsFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::path& p = it->path();
        std::error_code file_ec;
        // A leftover temporary file has the extension .part, so it is not taken for an export.
        if (p.extension() != kSaveExportExtension || !it->is_regular_file(file_ec)) continue;
        const fs::file_time_type t = it->last_write_time(file_ec);
        if (file_ec) continue;
        // Equal times are settled by the greater path, so the result does not depend on the order
        // in which the folder is listed.
        if (best.empty() || t > best_time || (t == best_time && p.string() > best)) {
            best = p.string();
            best_time = t;
        }
    }
    return best;
}

}  // namespace game
