// The garage's own widget helpers (screen panels, Back buttons, rows of buttons) and its presentation
// components (sliding panels, the dimmed backdrop, the lobby's bet slider, the car stats line).
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/car/car.h"
#include "game/garage/main_menu.h"
#include "game/scenes/garage_layout.h"
#include "game/shell/localization/run_time_text.h"
#include "game/shell/store/progress_store.h"

namespace game::garage_layout {

using engine::GameObject;
using engine::Vec2;

void on_click(engine::Button* button, main_menu& menu, void (main_menu::*operation)()) {
    // Captures an engine::Ref instead of a bare pointer and tests it at each click, so a click
    // without a live menu does nothing.
    button->on_click.add_listener([m = engine::Ref<main_menu>(&menu), operation] {
        if (m) (m.get()->*operation)();
    });
}

GameObject* screen_panel(GameObject* canvas, const std::string& name, float dim) {
    GameObject* panel = stretched(canvas, name);
    // Created before the card, so the dimming is drawn behind it; a dim of 0 adds no layer at all.
    if (dim > 0) fill(stretched(panel, "Dim"), {0, 0, 0, dim});
    stretched(panel, "Card");
    panel->add_component<PanelSlide>();
    panel->set_active(false);
    return panel;
}

// The panel must have a direct child named "Card", as those from screen_panel do: the lookup
// result is dereferenced without a test.
GameObject* card_of(GameObject* panel) {
    return &panel->transform().find("Card")->game_object();
}

engine::Button* back_control(GameObject* parent) {
    // Wide enough for the Russian caption with a clear gap after the arrow, a finger's height, and
    // short of the settings card at 360.
    engine::Button* b =
        button(parent, "Back", "BACK", {0, 0}, {0, 0}, {kMargin, 196}, {280, 120}, ButtonStyle::Secondary);
    icon(&b->game_object(), "Arrow", "ui/back.svg", {0, 0.5f}, {0, 0.5f}, {20, 0}, {52, 52});
    if (auto* t = b->game_object().transform().find("Label")) {
        // The arrow ends at 20 + 52 = 72, so a left margin of 76 starts the caption 4 units after
        // it and leaves 280 - 76 - 14 = 190 for the text.
        if (auto* rt = t->game_object().get_component<engine::RectTransform>()) rt->stretch(76, 0, 14, 0);
    }
    return b;
}

engine::Button* back_button(GameObject* panel, main_menu& menu) {
    engine::Button* b = back_control(panel);
    on_click(b, menu, &main_menu::Back);
    return b;
}

// ---- presentation components ----

void PanelSlide::on_enable() {
    if (!card_)
        if (engine::Transform* t = transform().find("Card")) card_ = &t->game_object();
    if (!card_) return;
    auto* rt = card_->get_component<engine::RectTransform>();
    if (!rt) return;
    // The resting x is read once. A panel hidden in mid-slide keeps its shifted card, so reading
    // again would take, say, 130 for a base of 100 and the card would drift at each opening.
    if (!have_base_) {
        base_x_ = rt->anchored_position.x;
        have_base_ = true;
    }
    offset_ = distance;
    rt->anchored_position.x = base_x_ + offset_;
}

// Shrinks the offset by a factor that depends on elapsed time, so two frames of 0.01 s move the
// card as far as one of 0.02 s. An offset of 0 means the slide is over and the card is left alone.
void PanelSlide::update() {
    if (!card_ || offset_ <= 0) return;
    auto* rt = card_->get_component<engine::RectTransform>();
    if (!rt) return;
    // Eases out: most of the way in the first tenth of a second, settled after about a third.
    offset_ *= std::exp(-engine::time().delta_time * 20.f);
    // Exponential decay never reaches zero by itself; the snap puts the card exactly on its base
    // and ends the updates.
    if (offset_ < 0.5f) offset_ = 0;
    rt->anchored_position.x = base_x_ + offset_;
}

void BackdropDimmer::update() {
    auto* shape = get_component<engine::ShapeRenderer>();
    if (!shape || !menu) return;
    // Clear while MenuBool is set, dimmed otherwise. The fade starts from the current alpha, so a
    // change halfway turns back without a jump.
    const float target = menu->MenuBool ? 0.f : dimmed_alpha;
    shape->color.a = engine::move_toward_rate(shape->color.a, target, 0.2f);
}

void BackdropCover::update() {
    const engine::Camera* cam = engine::Camera::main();
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    // Also keeps a zero height out of the division below.
    if (!cam || w <= 0 || h <= 0) return;
    const float view_h = cam->orthographic_size * 2, view_w = view_h * w / h;
    // Uniform scale that covers the view, never below 1. With a 20 by 10 view and a size of 16 by
    // 10, the ratios are 1.25 and 1, so k is 1.25.
    const float k = std::max({1.f, view_w / size.x, view_h / size.y});
    transform().set_local_scale({k, k, 1});
    const engine::Vec3 at = transform().local_position();
    // Scaling about the origin would move the floor line; this shift holds it at floor_y. With
    // floor_y -4 and k 1.25, y becomes 1 and -4 * 1.25 + 1 is -4 again.
    transform().set_local_position({at.x, floor_y * (1 - k), at.z});
}

void EmptyBarHider::late_update() {
    if (auto* img = get_component<engine::Image>())
        img->color.a = transform().local_scale().x > 0.002f ? 1.f : 0.f;
}

void FitToMessage::late_update() {
    auto* rt = get_component<engine::RectTransform>();
    if (!rt) return;
    const bool has_message = message && message->text.find_first_not_of(' ') != std::string::npos;
    rt->size_delta.y = has_message ? message_height : bare_height;
}

GameObject* bottom_band(GameObject* parent, const std::string& name, float bottom, float height) {
    GameObject* band = rect(parent, name, {0, 1}, {0, 1}, {kMargin, -bottom}, {0, height});
    auto* rt = band->get_component<engine::RectTransform>();
    rt->anchor_max.x = 1;
    rt->size_delta.x = -2 * kMargin;
    return band;
}

void spread_in_row(GameObject* child, float x, float width, float row_width) {
    auto* rt = child->get_component<engine::RectTransform>();
    rt->anchor_min.x = x / row_width;
    rt->anchor_max.x = (x + width) / row_width;
    rt->anchored_position.x = 0;
    rt->size_delta.x = 0;
}

engine::Button* row_button(GameObject* row, const std::string& name, const std::string& caption, float x,
                           float y, Vec2 size, ButtonStyle style, float font) {
    engine::Button* b = button(row, name, caption, {0, 0}, {0, 0}, {x, y}, size, style, font);
    spread_in_row(&b->game_object(), x, size.x, kMenuRowWidth);
    return b;
}

void BetSliderRange::on_enable() {
    auto* slider = get_component<engine::Slider>();
    if (!slider) return;
    const ProgressStore& s = ProgressStore::instance();
    // Raised only while the range and value are written, marking these changes as coming from here
    // and not from the player.
    syncing = true;
    // Negative cash gives an empty range of 0 to 0. The range goes in before the value, so the
    // stored bet is set against the current cash.
    slider->set_range(0, static_cast<float>(std::max(0, s.GetInt("Cash"))));
    slider->set_value_without_notify(static_cast<float>(s.GetInt("Bet")));
    syncing = false;
}

void BrowseArrows::late_update() {
    if (!menu) return;
    const int at = menu->p, count = menu->browse_choices();
    if (prev) prev->interactable = at > 0;
    if (next) next->interactable = at < count - 1;
}

void CarStatsLine::on_enable() {
    auto* text = get_component<engine::Text>();
    GameObject* player = engine::find_with_tag("Player");
    game::car* c = player ? player->get_component<game::car>() : nullptr;
    if (!text || !c) return;
    text->text = run_time_text("# HP   \u00B7   # RPM   \u00B7   # GEARS",
                               {std::to_string(static_cast<int>(std::lround(c->HP))),
                                std::to_string(c->MaxRPM), std::to_string(c->Gears.size())});
}

}  // namespace game::garage_layout
