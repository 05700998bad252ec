#pragma once
// SpriteMask: clips the renderables of its object's descendants to the opaque part of a piece of art.
// The renderer leaves those renderables to the mask, which draws them (in the renderer's order: far to
// near, then by sorting_order) into a layer of the painter at its own place in the world pass (its
// object's depth and its sorting_order), and keeps the layer only where the art is opaque:
//     car_body_mask->add_component<SpriteMask>("cars/x/mask.svg", Vec2{4.2f, 1.3f});
//     // stickers parented below it never show outside the body
// The art is placed like a SpriteRenderer's (size, pivot, the object's pose) and is not drawn itself.
// A mask inside another mask's descendants is drawn by the outer one, and clips inside it.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderable.h"

namespace engine {

class GameObject;

class SpriteMask : public Renderable {
  public:
    SpriteMask() = default;
    explicit SpriteMask(std::string mask_asset, Vec2 size_units = {1, 1})
        : sprite(std::move(mask_asset)), size(size_units) {}

    /// Asset id of the mask art; its alpha is the clip. Empty: the descendants draw unclipped.
    std::string sprite;
    /// Width and height in world units before the transform's scale.
    Vec2 size{1, 1};
    /// The point of the art at the object's position: (0, 0) bottom left, (1, 1) top right.
    Vec2 pivot{0.5f, 0.5f};

    void draw(Painter& painter, const WorldView& view) override;

    /// True when an enabled SpriteMask on an ancestor of `obj` (not on `obj` itself) draws its renderables.
    static bool is_masked(const GameObject& obj);

  private:
    std::vector<Renderable*> collect() const;
};

}  // namespace engine
