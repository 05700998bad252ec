#pragma once
// Reading and writing RIFF/WAVE files. Reading takes PCM 8/16/24/32-bit and 32-bit float, any channel
// count (mixed down to mono); writing makes mono 16-bit PCM.
#include <optional>
#include <string>

#include "engine/audio/sample_buffer.h"

namespace engine {

/// The file's samples mixed to mono, or nullopt with the reason in `error` (when given).
std::optional<SampleBuffer> read_wav(const std::string& path, std::string* error = nullptr);

/// Writes mono 16-bit PCM; samples outside -1..1 are clipped. False when the file cannot be written.
bool write_wav(const std::string& path, const SampleBuffer& buffer);

}  // namespace engine
