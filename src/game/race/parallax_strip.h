#pragma once
// ParallaxStrip: a strip of art that repeats along x and follows the main camera by a part of its
// motion. `scroll` 0 keeps the strip fixed on the screen, 1 fixes it to the world (the road); in
// between it drifts behind the camera like a distant skyline. Only the tiles the camera can see are
// drawn, so a strip costs the same however long the race is. The strip's object gives its height and
// depth; its tiles are children placed every frame.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ParallaxStrip : public engine::Component {
  public:
    /// Asset path of one tile ("scenes/road.svg").
    std::string art;
    /// One tile, in world units; tiles meet edge to edge.
    engine::Vec2 tile_size{24, 6};
    /// Part of the camera's motion the strip follows on the screen (0..1).
    float scroll = 1;
    /// Tiles are centred this far above the strip's object (half the tile height: the object is the bottom
    /// edge).
    float tile_center_y = 3;
    engine::Color color;

    void late_update() override;

    /// Places the tiles for a camera at `camera_x` that sees `half_width` units to each side.
    void place_tiles(float camera_x, float half_width);
    /// World x of the centres of the tiles drawn now, left to right.
    std::vector<float> tile_centers() const;

  private:
    engine::SpriteRenderer* tile(size_t index);
    std::vector<engine::Ref<engine::SpriteRenderer>> tiles_;
    size_t shown_ = 0;
};

/// Half the width the main camera sees, in world units, on the current screen (0 without a camera).
float camera_half_width();

}  // namespace game
