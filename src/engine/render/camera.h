#pragma once
// Camera: an orthographic view of the world from its object's position (x, y; the camera's own depth
// plays no part, everything is in front of it). The main camera is the first enabled Camera on an
// active object (active scene first, then the objects kept across loads). Camera rotation is ignored.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/world_view.h"

namespace engine {

class Camera : public Component {
  public:
    /// Half the visible height, in world units.
    float orthographic_size = 5;
    /// Fills the frame before the world is drawn (drawn opaque).
    Color background_color{14 / 255.f, 18 / 255.f, 32 / 255.f, 1};  // #0E1220, the night background

    /// The first enabled camera on an active object, or nullptr.
    static Camera* main();

    /// The mapping for a frame of width × height pixels.
    WorldView view(float width, float height) const;
    /// World point to frame pixels (origin top left, y down) on a frame of the given size, or of the
    /// screen (Screen::width() × Screen::height()) when the size is left out.
    Vec2 world_to_screen(Vec2 world, float width, float height) const;
    Vec2 world_to_screen(Vec2 world) const;
    /// Frame pixels (origin top left, y down) to a world point at the given depth.
    Vec3 screen_to_world(Vec2 pixels, float width, float height, float depth = 0) const;
    Vec3 screen_to_world(Vec2 pixels, float depth = 0) const;
};

}  // namespace engine
