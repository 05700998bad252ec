#include "game/shell/store/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace game {

SaveFileKind save_file_kind(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return SaveFileKind::Missing;
    // A link counts as what it points to; one pointing nowhere cannot be read or written as the save.
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) return SaveFileKind::Other;
    return S_ISREG(info.st_mode) ? SaveFileKind::Regular : SaveFileKind::Other;
}

std::string describe_save_file(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "nothing";
    std::string prefix;
    if (S_ISLNK(info.st_mode)) {
        if (::stat(path.c_str(), &info) != 0) return "a link to nothing";
        prefix = "a link to ";
    }
    const char* what = S_ISREG(info.st_mode)                              ? "a file"
                       : S_ISDIR(info.st_mode)                            ? "a folder"
                       : S_ISFIFO(info.st_mode)                           ? "a FIFO"
                       : S_ISSOCK(info.st_mode)                           ? "a socket"
                       : (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) ? "a device"
                                                                          : "something else";
    return prefix + what;
}

}  // namespace game

namespace game {
namespace {

constexpr size_t kLogHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
constexpr uint32_t kLogMagic = 0x377f0682;  // the low bit says the checksums read big-endian words
constexpr uint32_t kLogVersion = 3007000;
constexpr size_t kIndexHeaderSize = 48;  // the shared-memory index: two copies, then the checkpoint info
constexpr size_t kIndexSize = 2 * kIndexHeaderSize + 40;

uint32_t big_endian(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t native(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint32_t little_endian(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// SQLite's log checksum: two running sums over pairs of 32-bit words, continued from `sums`.
void checksum(const unsigned char* data, size_t size, bool big_endian_words, uint32_t sums[2]) {
    for (size_t i = 0; i + 8 <= size; i += 8) {
        const uint32_t a = big_endian_words ? big_endian(data + i) : little_endian(data + i);
        const uint32_t b = big_endian_words ? big_endian(data + i + 4) : little_endian(data + i + 4);
        sums[0] += a + sums[1];
        sums[1] += b + sums[0];
    }
}

// Reads exactly `size` bytes at `offset`; false at the end of the file or on an error.
bool read_at(int fd, unsigned char* out, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {}
    ~ReadOnlyFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    int fd() const { return fd_; }
    off_t size() const {
        struct stat info {};
        return fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) ? info.st_size : -1;
    }

  private:
    int fd_;
};

// The page size the database's header gives, or 0 when it cannot be read.
uint32_t database_page_size(const std::string& db_path) {
    if (save_file_kind(db_path) != SaveFileKind::Regular) return 0;
    ReadOnlyFile db(db_path);
    unsigned char field[2];
    if (!read_at(db.fd(), field, sizeof field, 16)) return 0;
    const uint32_t size = (uint32_t{field[0]} << 8) | field[1];
    return size == 1 ? 65536 : size;
}

// What the shared-memory index of the run that wrote the log says: the frames it committed and the
// log's salts. Nothing when there is no index, or it is not a whole, checked one.
struct IndexView {
    uint32_t committed_frames = 0;
    unsigned char salts[8] = {};
};
std::optional<IndexView> read_index(const std::string& shm_path) {
    if (save_file_kind(shm_path) != SaveFileKind::Regular) return std::nullopt;
    ReadOnlyFile shm(shm_path);
    unsigned char index[kIndexSize];
    if (!read_at(shm.fd(), index, sizeof index, 0)) return std::nullopt;
    const unsigned char* header = index;
    if (std::memcmp(header, index + kIndexHeaderSize, kIndexHeaderSize) != 0) return std::nullopt;
    if (native(header) != kLogVersion || header[12] != 1) return std::nullopt;
    // Its own checksum is over native words.
    uint32_t sums[2] = {0, 0};
    for (size_t i = 0; i < 40; i += 8) {
        sums[0] += native(header + i) + sums[1];
        sums[1] += native(header + i + 4) + sums[0];
    }
    if (sums[0] != native(header + 40) || sums[1] != native(header + 44)) return std::nullopt;
    IndexView view;
    view.committed_frames = native(header + 16);
    std::memcpy(view.salts, header + 32, sizeof view.salts);
    return view;
}

}  // namespace

std::optional<std::string> write_ahead_log_fault(const std::string& db_path) {
    const std::string log_path = db_path + "-wal";
    switch (save_file_kind(log_path)) {
        case SaveFileKind::Missing:
            return std::nullopt;
        case SaveFileKind::Other:
            return "it is " + describe_save_file(log_path) + ", not a file";
        case SaveFileKind::Regular:
            break;
    }
    ReadOnlyFile log(log_path);
    const off_t size = log.size();
    if (size < 0) return "it cannot be read";
    if (size == 0) return std::nullopt;  // an empty log holds nothing to replay
    unsigned char header[kLogHeaderSize];
    if (static_cast<size_t>(size) < kLogHeaderSize || !read_at(log.fd(), header, sizeof header, 0))
        return "it is cut short inside its header";
    const uint32_t magic = big_endian(header);
    if ((magic & ~1u) != kLogMagic) return "it is no write-ahead log (its header is not one)";
    const bool big_endian_words = (magic & 1u) != 0;
    uint32_t sums[2] = {0, 0};
    checksum(header, 24, big_endian_words, sums);
    if (sums[0] != big_endian(header + 24) || sums[1] != big_endian(header + 28))
        return "its header fails its checksum";
    const uint32_t page_size = big_endian(header + 8);
    if (big_endian(header + 4) != kLogVersion || page_size < 512 || page_size > 65536 ||
        (page_size & (page_size - 1)) != 0)
        return "its header gives an unknown version or page size";
    if (const uint32_t db_page_size = database_page_size(db_path); db_page_size && db_page_size != page_size)
        return "its pages (" + std::to_string(page_size) + " bytes) are not the database's (" +
               std::to_string(db_page_size) + ")";

    const size_t frame_size = kFrameHeaderSize + page_size;
    const size_t frames = (static_cast<size_t>(size) - kLogHeaderSize) / frame_size;
    std::vector<unsigned char> frame(frame_size);
    size_t committed = 0;  // frames up to and including the last sound commit
    bool broken = false;
    size_t frame_number = 0;
    for (; frame_number < frames; ++frame_number) {
        const off_t at = static_cast<off_t>(kLogHeaderSize + frame_number * frame_size);
        if (!read_at(log.fd(), frame.data(), frame_size, at)) return "it cannot be read";
        // Frames with other salts are left over from before the log last started over: the end.
        if (std::memcmp(frame.data() + 8, header + 16, 8) != 0) break;
        if (broken) {
            // A frame of the same log past a broken one: a committed one there means the break is no
            // torn last write but damage in the middle.
            if (big_endian(frame.data() + 4) != 0)
                return "a frame fails its checksum with committed frames after it";
            continue;
        }
        checksum(frame.data(), 8, big_endian_words, sums);
        checksum(frame.data() + kFrameHeaderSize, page_size, big_endian_words, sums);
        if (big_endian(frame.data()) == 0 || sums[0] != big_endian(frame.data() + 16) ||
            sums[1] != big_endian(frame.data() + 20)) {
            broken = true;
            continue;
        }
        if (big_endian(frame.data() + 4) != 0) committed = frame_number + 1;
    }
    // A part of a frame at the end is the write a kill or a power cut stopped: it belongs to a
    // transaction that never committed (the index below counts only committed frames), so SQLite
    // leaves it, and so does this check. A cut into committed frames shows against the index.

    // The index the writing run left (it is only there when that run did not close): the log must hold
    // what it committed, with its salts.
    if (const auto index = read_index(db_path + "-shm"); index && index->committed_frames > 0) {
        if (std::memcmp(index->salts, header + 16, sizeof index->salts) != 0)
            return "it is not the log its database was last written with (other salts)";
        if (committed < index->committed_frames)
            return "it holds " + std::to_string(committed) + " committed frames of the " +
                   std::to_string(index->committed_frames) + " its last run wrote (cut or damaged)";
    }
    return std::nullopt;
}

}  // namespace game
