#pragma once
// Renderable: a component the Renderer draws in the world pass. The Renderer draws every enabled,
// visible renderable of the active objects back to front: larger world depth z first (z grows away
// from the camera, so z 3 is behind z 0), then lower sorting_order first among equal depths, then scene
// order. Each draws itself through the Painter in frame pixels using the frame's WorldView.
#include "engine/core/component.h"
#include "engine/render/painter.h"
#include "engine/render/world_view.h"

namespace engine {

class Renderable : public Component {
  public:
    /// Among renderables at the same depth, higher orders draw on top.
    int sorting_order = 0;
    /// Hidden renderables are skipped (the component still updates).
    bool visible = true;

    virtual void draw(Painter& painter, const WorldView& view) = 0;
};

}  // namespace engine
