#pragma once
// A file's whole path as a screen shows it in a box of a few lines: broken after a '/' where a line
// would run wider than the box (inside a name too long for a line of its own), and, when that needs
// more lines than the box has, the start kept on the first line with "..." and the end, where the
// file's name is, kept whole. The log gets the path unchanged.
#include <string>

#include "engine/ui/text_layout.h"

namespace game {

/// `path` in at most `max_lines` lines (1 or more) each no wider than `width` by `measure` (widths in
/// the measurer's units).
std::string fitted_path(const std::string& path, float width, int max_lines,
                        const engine::MeasureText& measure);

}  // namespace game
