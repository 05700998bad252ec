#include "game/look/path_text.h"

#include <algorithm>
#include <vector>

namespace game {
namespace {

constexpr const char* kEllipsis = "...";

bool continues_character(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The path's pieces, each ending after a '/' (the last one is the file's name).
std::vector<std::string> pieces(const std::string& path) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from < path.size()) {
        const size_t slash = path.find('/', from);
        const size_t end = slash == std::string::npos ? path.size() : slash + 1;
        out.push_back(path.substr(from, end - from));
        from = end;
    }
    return out;
}

// The length of the first character of `text`.
size_t first_character(const std::string& text) {
    size_t n = 1;
    while (n < text.size() && continues_character(text[n])) ++n;
    return std::min(n, text.size());
}

// The longest start of `text` (whole characters) that fits `width` after `prefix`; 0 when none does.
size_t fitting_start(const std::string& prefix, const std::string& text, float width,
                     const engine::MeasureText& measure) {
    size_t best = 0;
    for (size_t n = 1; n <= text.size(); ++n) {
        if (n < text.size() && continues_character(text[n])) continue;
        if (measure(prefix + text.substr(0, n)).x > width) break;
        best = n;
    }
    return best;
}

// The longest end of `text` (whole characters) that fits `width` after `prefix`; "" when none does.
// With `at_slash`, only ends that start after a '/' (or at the text's start) count.
std::string fitting_end(const std::string& prefix, const std::string& text, float width,
                        const engine::MeasureText& measure, bool at_slash) {
    std::string end;
    for (size_t k = text.size(); k-- > 0;) {
        if (continues_character(text[k]) || (at_slash && k > 0 && text[k - 1] != '/')) continue;
        std::string candidate = text.substr(k);
        if (measure(prefix + candidate).x > width) break;
        end = std::move(candidate);
    }
    return end;
}

// The path laid out greedily: pieces join a line while it fits, a piece that does not goes to the next
// line, and a piece wider than a whole line fills the line it starts on and runs on.
std::vector<std::string> lines_of(const std::string& path, float width, const engine::MeasureText& measure) {
    std::vector<std::string> lines(1);
    for (std::string piece : pieces(path)) {
        while (!piece.empty()) {
            std::string& line = lines.back();
            if (measure(line + piece).x <= width) {
                line += piece;
                break;
            }
            if (!line.empty() && measure(piece).x <= width) {
                lines.emplace_back();
                continue;
            }
            size_t n = fitting_start(line, piece, width, measure);
            if (n == 0 && line.empty()) n = first_character(piece);  // narrower than one character
            line += piece.substr(0, n);
            piece.erase(0, n);
            lines.emplace_back();
        }
    }
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

// The last line of a shortened path: the longest end that fits and starts after a '/', or, when the
// file's name alone is too wide, the longest end of it (one character at the least).
std::string last_line(const std::string& text, float width, const engine::MeasureText& measure) {
    std::string end = fitting_end("", text, width, measure, true);
    if (end.empty()) end = fitting_end("", text, width, measure, false);
    if (end.empty() && !text.empty()) {
        size_t k = text.size() - 1;
        while (k > 0 && continues_character(text[k])) --k;
        end = text.substr(k);
    }
    return end;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

}  // namespace

std::string fitted_path(const std::string& path, float width, int max_lines,
                        const engine::MeasureText& measure) {
    max_lines = std::max(max_lines, 1);
    const std::vector<std::string> whole = lines_of(path, width, measure);
    if (static_cast<int>(whole.size()) <= max_lines) return joined(whole);

    const float ellipsis = measure(kEllipsis).x;
    if (max_lines == 1) {
        // One line: the start in about half of it, "...", and as much of the end as fits.
        const std::string start = path.substr(0, fitting_start("", path, width / 2 - ellipsis, measure));
        return start + kEllipsis +
               fitting_end(start + kEllipsis, path.substr(start.size()), width, measure, false);
    }
    // The end (the file's name and the folders just above it) whole in the last lines, and as much of
    // the start as fits before "..." on the first.
    std::vector<std::string> kept;
    std::string rest = path;
    for (int i = 1; i < max_lines && !rest.empty(); ++i) {
        const std::string last = last_line(rest, width, measure);
        kept.insert(kept.begin(), last);
        rest.erase(rest.size() - last.size());
    }
    if (measure(rest).x <= width) {
        kept.insert(kept.begin(), rest);
    } else {
        size_t n = fitting_start("", rest, width - ellipsis, measure);
        if (n == 0) n = first_character(rest);
        kept.insert(kept.begin(), rest.substr(0, n) + kEllipsis);
    }
    return joined(kept);
}

}  // namespace game
