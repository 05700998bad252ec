#pragma once
// UiBehaviour: a component the UI pass draws and may hit-test on its object's rect. Graphic: one with
// a colour and a raycast-target switch (Image, Text). Components on one object draw in the order
// they were added, before the object's children.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class UiDrawContext;

class UiBehaviour : public Component {
  public:
    virtual void draw(UiDrawContext&) {}
    /// Whether the pointer stops at this object's rect.
    virtual bool is_raycast_target() const { return false; }
};

class Graphic : public UiBehaviour {
  public:
    Color color{1, 1, 1, 1};
    bool raycast_target = true;
    bool is_raycast_target() const override { return raycast_target; }
};

/// "#RRGGBB" or "#RRGGBBAA" to a colour; nullopt-like `ok` false when malformed.
bool parse_hex_color(const std::string& hex, Color& out);
/// Colour from 0xRRGGBB and an alpha 0..1 (the palette is written this way).
constexpr Color rgb(unsigned hex, float alpha = 1) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.f, static_cast<float>((hex >> 8) & 0xff) / 255.f,
            static_cast<float>(hex & 0xff) / 255.f, alpha};
}

}  // namespace engine
