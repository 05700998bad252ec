/*
 * Shows the last frame's work time in a corner text and follows the player's setting every update.
 * The builder creates a canvas with a hidden text child and hands that text to the component,
 * which switches the child on and off and refreshes it at intervals.
 */
#include "game/shell/boot/frame_time_display.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/frame_timing.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/store/player_settings.h"

namespace game {

namespace {
// Over the scenes' canvases, under the advert video (which sits at 100).
constexpr int kFrameTimeSortOrder = 90;
}  // namespace

void frame_time_display::update() {
    if (!FrameTime) return;
    const bool shown = player_settings().show_frame_time;
    if (FrameTime->game_object().active_self() != shown) FrameTime->game_object().set_active(shown);
    if (!shown) {
        since_refresh_ = 1e9f;  // the first frame shown writes the text
        return;
    }
    since_refresh_ += engine::Engine::get().time().unscaled_delta_time;
    // With 0.1 second frames and the default 0.25, the text is rewritten on every third frame.
    if (since_refresh_ < refresh_seconds) return;
    since_refresh_ = 0;
    char text[32];
    std::snprintf(text, sizeof text, "FRAME %.2f MS", engine::Engine::get().frame_timing().last_ms());
    FrameTime->text = text;
}

void build_frame_time_display(engine::GameObject& parent) {
    engine::GameObject* root = parent.create_child("FrameTimeCanvas");
    root->add_component<engine::Canvas>()->set_sort_order(kFrameTimeSortOrder);
    engine::GameObject* corner = root->create_child("FrameTime");
    auto* rt = corner->add_component<engine::RectTransform>();
    rt->pivot = {1, 0};
    rt->place({1, 0}, {-12, 6}, {360, 36});
    auto* t = corner->add_component<engine::Text>();
    t->font_size = 24;
    t->alignment = engine::TextAnchor::MiddleRight;
    t->color = {0.153f, 0.878f, 1, 1};  // the secondary accent
    corner->set_active(false);
    // The component sits on the canvas object while only the corner child is deactivated, so
    // hiding the text does not switch off the object whose update has to show it again.
    root->add_component<frame_time_display>()->FrameTime = t;
}

}  // namespace game
