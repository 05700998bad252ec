#pragma once
// Building blocks of the race HUD: the palette, rect helpers, labels, buttons and the two drawn
// pieces of the dials (arc bands and needles). Dial angles are degrees counter-clockwise from
// straight up, the convention the needles turn in.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/ui.h"
#include "game/look/palette.h"

namespace game::race_hud_widgets {

using namespace game::palette;

inline constexpr float kTitleSize = 72, kButtonSize = 44, kBodySize = 34, kSmallSize = 26;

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

/// A child rect pinned at `anchor` of its parent with the pivot at the same point, moved by `pos`.
engine::GameObject* rect_child(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                               engine::Vec2 pos, engine::Vec2 size);
/// A child rect with its centre at `centre` (parent-space reference units from the parent's top left).
engine::GameObject* centred_child(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                                  engine::Vec2 size);
/// A child stretched over the whole parent.
engine::GameObject* stretched_child(engine::GameObject* parent, const std::string& name);

engine::Text* add_label(engine::GameObject* obj, const std::string& text, float size,
                        engine::Color color = kText,
                        engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
engine::Image* add_panel(engine::GameObject* obj, engine::Color color, float corner_radius = 18);
/// The badges' animator: "idle", and "shift_up_now", a 0.3 s pop (grows past full size, settles back).
void add_badge_pop(engine::GameObject* badge);

enum class ButtonStyle { Primary, Secondary };
/// A rounded button with a caption child "Label"; primary ones are filled, secondary ones outlined.
engine::Button* add_button(engine::GameObject* parent, const std::string& name, const std::string& caption,
                           engine::Vec2 centre, engine::Vec2 size, ButtonStyle style,
                           engine::Color color = kAccent, float caption_size = kButtonSize);

}  // namespace game::race_hud_widgets
