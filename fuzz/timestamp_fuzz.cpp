// Fuzzes the "dd/MM/yyyy HH:mm:ss" time stamps both ways. Any text either fails to parse or reads a
// time that formats back to the very same text (the parser is strict: no spaces, signs or 31/02); and
// any count of naive seconds the game can meet formats to a text that parses back to it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/clock.h"

namespace {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "timestamp_fuzz: %s\n", what);
    std::abort();
}

// 01/01/0001 00:00:00 to 31/12/9999 23:59:59: the years four digits can write.
const int64_t kEarliest = engine::naive_from_civil(1, 1, 1, 0, 0, 0);
const int64_t kLatest = engine::naive_from_civil(9999, 12, 31, 23, 59, 59);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<int64_t> parsed = engine::parse_timestamp(text)) {
        check(engine::format_timestamp(*parsed) == text, "a parsed time stamp formats to another text");
    }

    // The first eight bytes as a count of seconds, folded into the four-digit years.
    if (size >= sizeof(int64_t)) {
        uint64_t raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        const uint64_t span = static_cast<uint64_t>(kLatest - kEarliest) + 1;
        const int64_t naive = kEarliest + static_cast<int64_t>(raw % span);
        const std::string formatted = engine::format_timestamp(naive);
        const std::optional<int64_t> back = engine::parse_timestamp(formatted);
        check(back.has_value(), "a formatted time stamp does not parse");
        check(*back == naive, "a formatted time stamp parses to another time");
    }
    return 0;
}
