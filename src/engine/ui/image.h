#pragma once
// Image: a filled rect (square or rounded), an outlined rect, or an SVG asset tinted by `color`.
// fill_amount below 1 shows only part of it (bars): from the left for Horizontal, from the bottom for
// Vertical. It catches the pointer unless raycast_target is false.
#include <string>

#include "engine/ui/ui_behaviour.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
  public:
    std::string sprite;       ///< SVG asset path relative to assets/; empty draws a plain rect
    float corner_radius = 0;  ///< reference units
    float outline_width = 0;  ///< reference units; above 0 draws only the edge
    float fill_amount = 1;    ///< 0..1
    FillMethod fill_method = FillMethod::Horizontal;

    void draw(UiDrawContext& ctx) override;
};

}  // namespace engine
