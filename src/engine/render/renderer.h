#pragma once
// Renderer: draws one frame through a Painter: the main camera's background, the world (every
// Renderable, back to front: larger depth z first, then lower sorting_order, then scene order), then the
// overlays in ascending order (the UI canvases register theirs here). Renderables below a SpriteMask
// are left to the mask, which draws them clipped at its own place in that order.
//
// Overlays: a function that draws in frame pixels (origin top left, y down) after the world:
//     OverlayId id = Renderer::get().add_overlay([this](Painter& p) { draw_canvas(p); }, sort_order);
//     Renderer::get().remove_overlay(id);
// or tied to an object, so it goes when the object (a canvas component, say) is destroyed:
//     Renderer::get().add_overlay(*this, [this](Painter& p) { draw_canvas(p); }, sort_order);
// An overlay may add or remove overlays while it draws: one removed stops drawing at once, one added
// draws from the next frame.
//
// There is one Renderer per Engine (it lives with the engine's objects kept across loads), so tests
// that make and drop engines start from no overlays each time. It holds no SDL state: the window and
// the offscreen target own the painters.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/painter.h"
#include "engine/render/world_view.h"

namespace engine {

using OverlayId = uint64_t;
using OverlayFn = std::function<void(Painter&)>;

class Renderer : public SceneSystem {
  public:
    /// The running engine's renderer (made on first use; Engine must exist).
    static Renderer& get();

    /// Registers a drawing step after the world; lower orders draw first, equal orders by registration.
    OverlayId add_overlay(OverlayFn draw, int order = 0);
    /// As above, dropped by itself once `owner` is destroyed.
    OverlayId add_overlay(const Object& owner, OverlayFn draw, int order = 0);
    void remove_overlay(OverlayId id);
    size_t overlay_count() const;

    /// The share of the output resolution the background and world are drawn at (1, or 0.75 and 0.5
    /// for slow devices); the overlays (the UI) always draw at full resolution. One value for the
    /// process, clamped to 0.25..1.
    static float world_scale();
    static void set_world_scale(float scale);

    /// The whole frame: background, world (at the world scale), overlays.
    void render(Painter& painter);
    /// Background and world only.
    void render_world(Painter& painter);

    /// The view the last frame used (or would use now, for a painter of the given size).
    WorldView current_view(float width, float height) const;
    /// Renderables handed to the last world pass (before each culls itself against the frame).
    int last_item_count() const { return last_item_count_; }

  private:
    struct Overlay {
        OverlayId id;
        int order;
        OverlayFn draw;
        bool owned;
        std::weak_ptr<char> owner;
    };
    std::vector<Overlay> overlays_;
    OverlayId next_id_ = 1;
    int last_item_count_ = 0;
};

}  // namespace engine
