#pragma once
// Colour tags in texts: "<color=#RRGGBB>...</color>" (or #RRGGBBAA) colours the part between the
// tags. A tag that does not close, tags nested inside one another, a stray closing tag and a malformed
// colour all show as the plain characters they are; parsing never fails.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

/// The text split into runs of one colour each (no empty runs); `base` colours untagged parts.
std::vector<TextRun> parse_color_tags(const std::string& text, Color base);
/// The text as it reads on screen: the characters of every run.
std::string strip_color_tags(const std::string& text);

}  // namespace engine
