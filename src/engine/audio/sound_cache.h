#pragma once
// SoundCache: synthesized sounds kept on disk between runs, one file per sound in a folder of their
// own, found by a key that names everything that made the sound (its parameters and the synthesis
// version). A file holds the format version, its key, the 16-bit samples and a checksum over all of
// it; one that fails any check is damage and is never played. Files are written to a temporary name and
// renamed, so a crash mid-write leaves the old file or none. Safe to use from a worker thread.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Pcm16 {
    std::vector<int16_t> samples;
    int sample_rate = 0;
};

class SoundCache {
  public:
    /// Bumped whenever the file layout changes; files of another version are remade.
    static constexpr uint32_t kFormatVersion = 1;

    enum class Read { Found, Absent, Damaged };

    /// `folder` empty: no cache (every read is Absent, every write fails quietly).
    explicit SoundCache(std::string folder) : folder_(std::move(folder)) {}

    /// Reads the sound of `key` into `out`. Damaged: `problem` says why when it is not a bad file but
    /// something else at its name (a directory, a FIFO: moved aside as NAME.broken-N) or a file too large.
    Read read(const std::string& key, Pcm16& out, std::string* problem = nullptr) const;
    /// Writes (or replaces) the sound of `key`; false with the reason in `error` when it cannot.
    bool write(const std::string& key, const Pcm16& sound, std::string* error = nullptr) const;

    /// The file that holds `key` (the folder, a digest of the key and ".pcm").
    std::string path_of(const std::string& key) const;
    const std::string& folder() const { return folder_; }

  private:
    std::string folder_;
};

}  // namespace engine
