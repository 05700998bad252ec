#pragma once
// SpriteRenderer: draws one piece of art (an SVG under assets/) centred on its pivot at the object's
// world position, rotation and scale. A negative x (or y) scale anywhere up the hierarchy mirrors it.
// White art takes `color` fully (it multiplies the art).
#include <string>

#include "engine/core/math.h"
#include "engine/render/renderable.h"

namespace engine {

class SpriteRenderer : public Renderable {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite_asset, Vec2 size_units = {1, 1})
        : sprite(std::move(sprite_asset)), size(size_units) {}

    /// Asset id: a path under assets/ ("cars/body.svg"); empty draws nothing.
    std::string sprite;
    /// Width and height in world units before the transform's scale.
    Vec2 size{1, 1};
    /// Multiplies the art's colour and alpha.
    Color color;
    /// The point of the art at the object's position: (0, 0) bottom left, (1, 1) top right.
    Vec2 pivot{0.5f, 0.5f};
    /// Extra mirroring on top of the transform's.
    bool flip_x = false;
    bool flip_y = false;

    void draw(Painter& painter, const WorldView& view) override;
};

}  // namespace engine
