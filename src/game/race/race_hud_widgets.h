#pragma once
// The race HUD's own drawn pieces: the dials' arc bands and needles, and the badges' pop; the rects,
// labels, panels and buttons come from the UI kit (game/look/ui_kit.h). Dial angles are degrees
// counter-clockwise from straight up, the convention the needles turn in.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/ui.h"
#include "game/look/ui_kit.h"

namespace game::race_hud_widgets {

using namespace game::ui_kit;

/// A filled arc between two radii (a ring when it spans 360 degrees), in the rect's own space about
/// its centre. Turning the object turns the band. The outline and its triangles (a strip of quads, or
/// a fan for a wedge) are built once per shape and only moved into place each frame.
class DialArc : public engine::Graphic {
  public:
    DialArc() { raycast_target = false; }
    float from_degrees = 0, to_degrees = 360;
    float inner_radius = 0, outer_radius = 50;  ///< reference units
    void draw(engine::UiDrawContext& ctx) override;

    /// One closed outline of the band (local units) with its triangles; a full ring has two.
    struct Piece {
        std::vector<engine::Vec2> outline;
        std::vector<int> triangles;
    };
    /// The pieces for the current fields about `centre`, rebuilt only when one of them changed.
    const std::vector<Piece>& pieces(engine::Vec2 centre);

  private:
    struct Shape {
        float from, to, inner, outer;
        engine::Vec2 centre;
        bool operator==(const Shape&) const = default;
    };
    std::optional<Shape> built_;
    std::vector<Piece> pieces_;
    std::vector<engine::Vec2> scratch_;  // the outline in output pixels, reused every frame
};

/// A tapered needle from the rect's centre toward "up" (angle 0), with a hub; the object's rotation
/// points it.
class DialNeedle : public engine::Graphic {
  public:
    DialNeedle() { raycast_target = false; }
    float length = 100, base_width = 14, tip_width = 4, hub_radius = 16;
    engine::Color hub_color{1, 1, 1, 1};
    void draw(engine::UiDrawContext& ctx) override;
};

/// The point at `radius` and `degrees` from a centre (y down).
engine::Vec2 on_dial(engine::Vec2 centre, float radius, float degrees);

/// The badges' animator: "idle", and "shift_up_now", a 0.3 s pop (grows past full size, settles back).
void add_badge_pop(engine::GameObject* badge);

}  // namespace game::race_hud_widgets
