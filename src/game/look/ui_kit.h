#pragma once
// The one UI kit every screen builds with: rects placed on their parent, labels, fills, panels,
// pictures and buttons in the house look, with the palette's colours and the type sizes. Every builder
// takes the parent first, then the name, then where it sits, then how it looks.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_behaviour.h"
#include "game/look/palette.h"

namespace game::ui_kit {

using namespace game::palette;

/// Type sizes (reference units): titles, button captions, body text, small print.
inline constexpr float kTitle = 72, kButton = 44, kBody = 34, kSmall = 26;

/// A child with a rect: `anchor` in the parent (0..1, y down), `pivot` of its own, `pos` from the
/// anchor, `size` in reference units.
engine::GameObject* rect(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size);
/// Top-left placement (anchor and pivot at the parent's top left).
engine::GameObject* rect_tl(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                            engine::Vec2 size);
/// A rect pinned at `anchor` of its parent with its pivot at the same point, moved by `pos`.
engine::GameObject* pinned(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size);
/// A rect with its centre at `centre` (reference units from the parent's top left).
engine::GameObject* centred(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                            engine::Vec2 size);
/// A child stretched over its parent, inset by the margins.
engine::GameObject* stretched(engine::GameObject* parent, const std::string& name, float left = 0,
                              float top = 0, float right = 0, float bottom = 0);

engine::Text* label(engine::GameObject* obj, const std::string& text, float size,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, engine::Color color = kText);
/// A Text child stretched over `parent`.
engine::Text* label_child(engine::GameObject* parent, const std::string& name, const std::string& text,
                          float size, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                          engine::Color color = kText);
/// A filled rect, rounded by `radius`; it catches the pointer unless told not to.
engine::Image* fill(engine::GameObject* obj, engine::Color color, float radius = 0,
                    bool catches_pointer = true);
/// An SVG under assets/ over the object's rect, tinted, letting the pointer through.
engine::Image* picture(engine::GameObject* obj, const std::string& sprite, engine::Color tint = kText);
/// A rounded panel: the dark fill and its edge line (child "Edge").
void panel_look(engine::GameObject* obj, float radius = 18);
/// An icon (SVG under assets/) in a child rect.
engine::Image* icon(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                    engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size);

enum class ButtonStyle { Primary, Secondary, Success };
/// A button with its look and a "Label" child: Primary filled with the accent, Success with the
/// success green, Secondary a panel with an accent edge ("Edge").
engine::Button* button(engine::GameObject* parent, const std::string& name, const std::string& caption,
                       engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size,
                       ButtonStyle style, float font = kButton);
/// A button in one colour, as the race draws them: Primary filled with `color` and a white caption,
/// Secondary (and Success) an outline of `color` over a faint panel, the caption in `color`.
engine::Button* tinted_button(engine::GameObject* parent, const std::string& name, const std::string& caption,
                              engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size,
                              ButtonStyle style, engine::Color color = kAccent, float font = kButton);

}  // namespace game::ui_kit
