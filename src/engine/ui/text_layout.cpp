/*
 * Works in three steps: hard_lines() splits at newlines and measures, wrap_line() breaks those
 * lines further when wrapping is on, and layout_text() places the pieces using the line widths and
 * one shared line height. A line is a row of pieces whose neighbours differ in colour, each
 * carrying its width so that aligning needs no new measurement.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace engine {
namespace {

struct Piece {
    std::string text;
    Color color;
    float width = 0;
};
using Line = std::vector<Piece>;

void add_piece(Line& line, const std::string& text, Color color, float width) {
    if (text.empty()) return;
    if (!line.empty() && line.back().color == color) {
        line.back().text += text;
        line.back().width += width;
    } else {
        line.push_back({text, color, width});
    }
}

float line_width(const Line& line) {
    float w = 0;
    for (const Piece& p : line) w += p.width;
    return w;
}

// Splits the runs at '\n' into lines of pieces, measured.
std::vector<Line> hard_lines(const std::vector<TextRun>& runs, const MeasureText& measure) {
    std::vector<Line> lines(1);
    for (const TextRun& run : runs) {
        size_t start = 0;
        while (start <= run.text.size()) {
            const size_t nl = run.text.find('\n', start);
            const std::string part =
                run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.empty()) add_piece(lines.back(), part, run.color, measure(part).x);
            if (nl == std::string::npos) break;
            // Added even if nothing follows, so "a\n\nb" makes three lines and the blank one keeps
            // its height.
            lines.emplace_back();
            start = nl + 1;
        }
    }
    return lines;
}

// Breaks one line at spaces so that no line is wider than `width` (a single long word stays whole).
std::vector<Line> wrap_line(const Line& line, float width, const MeasureText& measure) {
    std::vector<Line> out(1);
    for (const Piece& piece : line) {
        size_t start = 0;
        while (start < piece.text.size()) {
            size_t space = piece.text.find(' ', start);
            // The space stays with the word before it, so its width counts towards the limit and
            // the line's alignment.
            const size_t end = space == std::string::npos ? piece.text.size() : space + 1;
            const std::string word = piece.text.substr(start, end - start);
            const float w = measure(word).x;
            // With width 100 and words 40, 40 and 30 wide, the third would reach 110 and starts a
            // new line. The emptiness test lets an over-wide word take the current empty line
            // instead of leaving a blank one above it.
            if (!out.back().empty() && line_width(out.back()) + w > width) out.emplace_back();
            add_piece(out.back(), word, piece.color, w);
            start = end;
        }
    }
    return out;
}

}  // namespace

TextLayout layout_text(const std::vector<TextRun>& runs, Vec2 box, TextAnchor anchor, bool wrap,
                       const MeasureText& measure) {
    TextLayout out;
    bool any = false;
    for (const TextRun& r : runs) any = any || !r.text.empty();
    // Without this, empty text would still count as one line, because hard_lines() starts with
    // one.
    if (!any) return out;

    std::vector<Line> lines;
    for (Line& l : hard_lines(runs, measure)) {
        if (!wrap) {
            lines.push_back(std::move(l));
            continue;
        }
        for (Line& w : wrap_line(l, box.x, measure)) lines.push_back(std::move(w));
    }
    const float line_height = measure("Ag").y;
    // Relies on TextAnchor's order, three columns to a row: LowerCenter is 7, so column 7 % 3 = 1
    // and row 7 / 3 = 2.
    const int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(anchor) / 3;     // 0 top, 1 middle, 2 bottom
    const float block_h = line_height * static_cast<float>(lines.size());
    // Three lines of 20 centred in a box 100 high start at 20. A block taller than the box gets a
    // negative top when centred or bottom-aligned, so it sticks out above.
    const float top = row == 0 ? 0 : row == 1 ? (box.y - block_h) / 2 : box.y - block_h;

    float widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float w = line_width(lines[i]);
        widest = std::max(widest, w);
        float x = column == 0 ? 0 : column == 1 ? (box.x - w) / 2 : box.x - w;
        const float y = top + line_height * static_cast<float>(i);
        for (const Piece& p : lines[i]) {
            out.runs.push_back({p.text, {x, y}, p.color});
            x += p.width;
        }
    }
    out.size = {widest, block_h};
    out.lines = static_cast<int>(lines.size());
    return out;
}

}  // namespace engine
