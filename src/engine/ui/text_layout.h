#pragma once
// Lays coloured runs out in a box: lines break at '\n' (and at spaces when wrapping), each line is
// aligned left, centre or right, the block top, middle or bottom. Sizes come from a measuring
// function (the painter's measure_text), so layout runs headless with any measurer.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/rich_text.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct PlacedRun {
    std::string text;
    Vec2 position;  ///< top left, relative to the box's top left (same units as the measurer)
    Color color;
};

struct TextLayout {
    std::vector<PlacedRun> runs;
    Vec2 size;  ///< the block's extent
    int lines = 0;
};

using MeasureText = std::function<Vec2(const std::string&)>;

TextLayout layout_text(const std::vector<TextRun>& runs, Vec2 box, TextAnchor anchor, bool wrap,
                       const MeasureText& measure);

}  // namespace engine
