#pragma once
// Text: a label. `text` is kept exactly as set, colour tags included; drawing shows the tags as
// colours (see rich_text.h). Font size is in reference units; the font path empty means the default
// font (DejaVu Sans Bold). Lines break at '\n', and at spaces when `wrap` is on. By default a Text
// lets the pointer through (raycast_target false).
#include <string>

#include "engine/render/painter.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Text : public Graphic {
  public:
    Text() { raycast_target = false; }

    std::string text;
    std::string font_path;  ///< empty: the default font
    float font_size = 34;   ///< reference units
    bool bold = true;
    bool italic = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false;
    bool rich_text = true;  ///< false shows tags as typed

    /// The characters as they read on screen (tags taken out when rich_text is on).
    std::string displayed_text() const;
    /// The font at `pixels_per_unit` output pixels per reference unit.
    FontStyle font(float pixels_per_unit = 1) const;
    /// Lays the text out in a box of `box` output pixels with the painter's measurer.
    TextLayout layout(Painter& painter, Vec2 box, float pixels_per_unit) const;

    void draw(UiDrawContext& ctx) override;
};

}  // namespace engine
