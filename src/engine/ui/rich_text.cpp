/*
 * Parses colour tags in one left-to-right pass. parse_color_tags() gathers untagged characters in
 * `plain` and flushes them in the base colour before it adds a tagged run, which keeps the runs in
 * text order. What fails as a tag stays in `plain`. strip_color_tags() goes through the same
 * parser, so both agree on what counts as a tag.
 */
#include "engine/ui/rich_text.h"

#include "engine/ui/ui_behaviour.h"

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An opening tag at `at`: its colour and the index just past its '>'. False when it is not one.
bool opening_tag(const std::string& s, size_t at, Color& color, size_t& end) {
    // compare() clips the count at the end of s, so a short tail just compares unequal.
    if (s.compare(at, kOpen.size(), kOpen) != 0) return false;
    const size_t gt = s.find('>', at + kOpen.size());
    if (gt == std::string::npos) return false;
    if (!parse_hex_color(s.substr(at + kOpen.size(), gt - at - kOpen.size()), color)) return false;
    end = gt + 1;
    return true;
}

// Skipping empty text and merging equal neighbours means a tag in the base colour leaves one run,
// not three.
void append(std::vector<TextRun>& runs, const std::string& text, Color color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back({text, color});
}

}  // namespace

bool parse_hex_color(const std::string& hex, Color& out) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return false;
    // `out` is written after the digits have passed, so a malformed colour leaves it as it was.
    // The pair "80" gives 8 * 16 + 0 = 128, about 0.5 after the division; without a fourth pair
    // alpha stays 1.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 1, k = 0; i < hex.size(); i += 2, ++k) {
        const int hi = hex_digit(hex[i]), lo = hex_digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<TextRun> parse_color_tags(const std::string& s, Color base) {
    std::vector<TextRun> runs;
    std::string plain;
    size_t i = 0;
    while (i < s.size()) {
        Color color;
        size_t content = 0;
        if (s[i] == '<' && opening_tag(s, i, color, content)) {
            const size_t close = s.find(kClose, content);
            const size_t inner = s.find(kOpen, content);
            const bool nested = inner != std::string::npos && (close == std::string::npos || inner < close);
            if (close != std::string::npos && !nested) {
                append(runs, plain, base);
                plain.clear();
                append(runs, s.substr(content, close - content), color);
                i = close + kClose.size();
                continue;
            }
            if (nested) {
                // The whole nest, up to the closing tag that balances it (or the end), shows as typed.
                int depth = 0;
                // Scanning starts at the tag itself, so depth goes to 1 first. For open, open,
                // close, close it runs 1, 2, 1, 0 and stops just past the last close.
                size_t j = i;
                while (j < s.size()) {
                    if (s.compare(j, kOpen.size(), kOpen) == 0)
                        ++depth, j += kOpen.size();
                    else if (s.compare(j, kClose.size(), kClose) == 0) {
                        j += kClose.size();
                        if (--depth == 0) break;
                    } else
                        ++j;
                }
                plain += s.substr(i, j - i);
                i = j;
                continue;
            }
        }
        // Also reached by an unclosed tag: just its '<' is taken, and the loop goes on with the
        // character after it.
        plain += s[i++];
    }
    append(runs, plain, base);
    return runs;
}

std::string strip_color_tags(const std::string& text) {
    std::string out;
    for (const TextRun& r : parse_color_tags(text, {})) out += r.text;
    return out;
}

}  // namespace engine
