// Fuzzes the colour-tag parser with arbitrary texts. Parsing never fails, gives no empty runs, the
// runs' characters are exactly strip_color_tags(), and a text with no '<' comes back whole in the base
// colour.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/rich_text.h"

namespace {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "rich_text_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::Color base{0.25f, 0.5f, 0.75f, 1.f};

    const std::vector<engine::TextRun> runs = engine::parse_color_tags(text, base);
    std::string joined;
    for (size_t i = 0; i < runs.size(); ++i) {
        check(!runs[i].text.empty(), "an empty run");
        joined += runs[i].text;
    }
    const std::string stripped = engine::strip_color_tags(text);
    check(joined == stripped, "the runs do not read as the stripped text");
    check(stripped.size() <= text.size(), "stripping grew the text");
    if (text.find('<') == std::string::npos) {
        check(stripped == text, "a text without tags changed");
        check(runs.size() <= 1, "a text without tags split into runs");
        if (!runs.empty()) check(runs[0].color == base, "a text without tags took another colour");
    }
    return 0;
}
