// The garage's looks screens: the body kit screen with its part selection, the paint screen with its
// three sliders, the rims screen and the decal editor with its scrolling row, plus their row of
// buttons above the garage menu. The car stays visible in the middle: every screen keeps its
// controls along the bottom and the sides.
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/garage/garage_support.h"
#include "game/garage/main_menu.h"
#include "game/garage/part_buttons.h"
#include "game/look/ui_scale.h"
#include "game/look/widget_theme.h"
#include "game/race/medal_times.h"
#include "game/scenes/garage_layout.h"

namespace game::garage_layout {

using engine::GameObject;
using engine::TextAnchor;

namespace {

// Marks the stand car's tappable part areas with a soft pulsing dot while the body screen is open. The
// dots are children of the areas, so they go with them when the selection screen hides the areas.
class HotspotMarkers : public engine::Component {
  public:
    // An empty reference counts as no car, so show() then clears its list and marks nothing.
    engine::Ref<main_menu> menu;

    void on_enable() override { show(true); }
    void on_disable() override { show(false); }
    void update() override {
        // The sine swings between -1 and 1, so the alpha runs from 0.6 to 1.0 and a dot never
        // fades out. At 5 radians a second one pulse takes about 1.26 seconds.
        const float pulse = 0.8f + 0.2f * std::sin(static_cast<float>(engine::time().time) * 5.f);
        for (auto& dot : dots_)
            if (dot)
                if (auto* shape = dot->get_component<engine::ShapeRenderer>()) shape->color.a = pulse;
    }

  private:
    // Walks the children of the car's "parts" and finds each dot by its name "marker", so
    // reopening the screen reuses the dots made before instead of stacking new ones. A car that
    // was swapped in meanwhile has no markers yet and gets them on the next show(true).
    void show(bool shown) {
        // Cleared ahead of the early return, so with no car or no "parts" child update() has no
        // old dots left to pulse.
        dots_.clear();
        engine::GameObject* car = menu ? menu->car.get() : nullptr;
        engine::Transform* parts = car ? car->transform().find("parts") : nullptr;
        if (!parts) return;
        for (int i = 0; i < parts->child_count(); ++i) {
            engine::Transform* spot = parts->child(i);
            engine::Transform* dot = spot->find("marker");
            if (!dot && shown) {
                GameObject* made = spot->game_object().create_child("marker");
                // The dot sits at the collider's offset, the middle of the area that takes the
                // tap, which need not be the child's own origin. Without a box collider it falls
                // back to that origin.
                const auto* box = spot->game_object().get_component<engine::BoxCollider2D>();
                const engine::Vec2 at = box ? box->offset() : engine::Vec2{};
                made->transform().set_local_position({at.x, at.y, -0.5f});
                made->add_component<engine::ShapeRenderer>(engine::ShapeKind::Circle,
                                                           engine::Vec2{0.26f, 0.26f}, kAccent)
                    ->sorting_order = 20;
                dot = &made->transform();
            }
            // Reached when hiding a spot that never had a dot: there is nothing to switch off, and
            // hiding must not create one.
            if (!dot) continue;
            dot->game_object().set_active(shown);
            dots_.emplace_back(&dot->game_object());
        }
    }
    // Refilled by show() from the car then on the stand. A dot can go away together with its car,
    // which is why update() tests each reference before using it.
    std::vector<engine::Ref<GameObject>> dots_;
};

// Spans 196 to 306 from the top. The key hint in build_decals is placed from these same two
// numbers, so moving or resizing the title means changing it there too.
GameObject* title(GameObject* card, const std::string& text) {
    GameObject* t = rect(card, "Title", {0.5f, 0}, {0.5f, 0}, {0, 196}, {900, 110});
    label(t, text, kTitle);
    return t;
}

/// A price tag (not a button) with its price in a child text named `text_name`.
GameObject* price_tag(GameObject* parent, const std::string& name, const std::string& text_name,
                      engine::Vec2 pos, const std::string& price) {
    // Anchored to the bottom centre, so a negative y in `pos` lifts the tag. Callers pass the
    // height of what lies below plus a gap of 20.
    GameObject* tag = rect(parent, name, {0.5f, 1}, {0.5f, 1}, pos, {300, 84});
    fill(tag, kPanel, 42, false);
    fill(stretched(tag, "Edge"), kAccent, 42, false)->outline_width = 3;
    icon(tag, "Coin", "ui/coin.svg", {0, 0.5f}, {0, 0.5f}, {18, 0}, {52, 52});
    // The left inset of 70 is where the coin ends (18 + 52), so a long price cannot run under it.
    label(stretched(tag, text_name, 70, 0, 20, 0), price, kButton);
    return tag;
}

engine::Slider* slider(GameObject* parent, const std::string& name, const std::string& caption,
                       engine::Vec2 pos, float max_value, main_menu& menu,
                       void (main_menu::*operation)(float)) {
    label(rect_tl(parent, name + " caption", {pos.x, pos.y}, {200, look::touch(80)}), caption, kBody,
          TextAnchor::MiddleLeft, kMuted);
    auto* s =
        rect_tl(parent, name, {pos.x + 200, pos.y}, {600, look::touch(80)})->add_component<engine::Slider>();
    look::themed(*s);
    s->set_range(0, max_value);
    s->on_value_changed.add_listener([m = engine::Ref<main_menu>(&menu), operation](float value) {
        if (m) (m.get()->*operation)(value);
    });
    return s;
}

// The pair of browsing arrows either side of the stand, drawn disabled at either end.
void arrows(GameObject* card, const std::string& prev, const std::string& next, main_menu& menu,
            void (main_menu::*prev_op)(), void (main_menu::*next_op)()) {
    auto* look = card->add_component<BrowseArrows>();
    look->menu = &menu;
    look->prev = button(card, prev, "\u25C0", {0, 0.5f}, {0, 0.5f}, {kMargin, 20}, {140, 200},
                        ButtonStyle::Secondary, 56);
    look->next = button(card, next, "\u25B6", {1, 0.5f}, {1, 0.5f}, {-kMargin, 20}, {140, 200},
                        ButtonStyle::Secondary, 56);
    on_click(look->prev.get(), menu, prev_op);
    on_click(look->next.get(), menu, next_op);
}

// Builds two separate panels, the car view with its hint and the selection screen for one part.
// Both are only handed to the menu here; this function never switches from one to the other.
void build_body(GameObject* canvas, main_menu& menu) {
    GameObject* panel = screen_panel(canvas, "Body", 0);
    menu.Body = panel;
    // Placed on the panel itself, so opening and closing the panel runs its on_enable and
    // on_disable, which show and hide the dots.
    panel->add_component<HotspotMarkers>()->menu = &menu;
    panel->add_component<PartButtons>()->menu = &menu;
    GameObject* card = card_of(panel);
    back_button(card, menu);
    title(card, "BODY KIT");
    GameObject* hint = rect(card, "BodyHint", {0.5f, 1}, {0.5f, 1}, {0, -kMargin}, {900, 100});
    panel_look(hint, 50);
    label_child(hint, "HintText", "TAP A PART OF THE CAR", kBody, TextAnchor::MiddleCenter, kMuted);

    GameObject* select = screen_panel(canvas, "SelectTab", 0);
    menu.SelectTab = select;
    GameObject* sc = card_of(select);
    back_button(sc, menu);
    // Takes the place and size of title(), but is built by hand because the menu needs the text
    // itself to change it, and title() returns only the object.
    menu.SelectedPartName =
        label(rect(sc, "SelectedPartName", {0.5f, 0}, {0.5f, 0}, {0, 196}, {900, 110}), "", kTitle);
    arrows(sc, "PrevPart", "NextPart", menu, &main_menu::PrevPart, &main_menu::NextPart);
    // The menu gets the tag object, not its text, so the price is reached through the named child:
    // "Text" here and on the decal screen, "price" on the rims screen. The offset clears the 130
    // tall button below it by 20.
    menu.part_price = price_tag(sc, "part_price", "Text", {0, -(kMargin + 130 + 20)}, "0$");
    on_click(button(sc, "BuyPart", "BUY / FIT", {0.5f, 1}, {0.5f, 1}, {0, -kMargin}, {420, 130},
                    ButtonStyle::Primary),
             menu, &main_menu::BuyPart);
}

void build_paint(GameObject* canvas, main_menu& menu) {
    GameObject* panel = screen_panel(canvas, "PaintTab", 0);
    menu.PaintTab = panel;
    GameObject* card = card_of(panel);
    back_button(card, menu);
    title(card, "PAINT");
    // Three slider rows; the touch layout's are a thumb's height.
    const float slider_h = look::touch(80), slider_gap = look::ui_scale().touch ? 6.f : 10.f;
    const float row_y[] = {20, 20 + slider_h + slider_gap, 20 + 2 * (slider_h + slider_gap)};
    GameObject* box =
        rect(card, "PaintCard", {0.5f, 1}, {0.5f, 1}, {0, -kMargin}, {1500, row_y[2] + slider_h + 20});
    panel_look(box, 24);
    auto part_button = [&](const char* part, const char* caption, float y) {
        engine::Button* b = button(box, std::string("SetPaintPart ") + part, caption, {0, 0}, {0, 0}, {36, y},
                                   {240, look::touch(110)}, ButtonStyle::Secondary);
        b->on_click.add_listener([m = engine::Ref<main_menu>(&menu), part = std::string(part)] {
            if (m) m->SetPaintPart(part);
        });
        return b->get_component<engine::Image>();
    };
    auto* look = box->add_component<PaintLook>();
    look->menu = &menu;
    look->body_button = part_button("Body", "BODY", 36);
    look->neon_button = part_button("Neon", "NEON", 36 + look::touch(110) + 10);
    // The tracks are pictures under the sliders, which then draw only their handles: the hue circle, and
    // for saturation and value a plain colour (the ramp's right end) under a fading tint (its left end).
    auto track = [&](const std::string& name, float y) {
        return fill(rect_tl(box, name, {320 + 200 + 28, y + slider_h / 2 - 14}, {600 - 56, 28}), kText, 14,
                    false);
    };
    track("HueTrack", row_y[0])->sprite = "ui/hue_track.svg";
    look->sat_base = track("SatTrack", row_y[1]);
    look->sat_fade = fill(stretched(&look->sat_base->game_object(), "Fade"), kText, 14, false);
    look->sat_fade->sprite = "ui/fade_track.svg";
    look->val_base = track("ValueTrack", row_y[2]);
    engine::Image* val_fade =
        fill(stretched(&look->val_base->game_object(), "Fade"), {0, 0, 0, 1}, 14, false);
    val_fade->sprite = "ui/fade_track.svg";
    for (engine::Slider* sl : {slider(box, "SetHUE", "HUE", {320, row_y[0]}, 360, menu, &main_menu::SetHUE),
                               slider(box, "SetS", "SAT", {320, row_y[1]}, 1, menu, &main_menu::SetS),
                               slider(box, "SetV", "BRIGHT", {320, row_y[2]}, 1, menu, &main_menu::SetV)}) {
        sl->track_color = sl->fill_color = {0, 0, 0, 0};
        sl->handle_color = kText;
    }
    on_click(button(box, "SaveColor", "SAVE  100$", {1, 0.5f}, {1, 0.5f}, {-36, 0}, {320, 130},
                    ButtonStyle::Primary),
             menu, &main_menu::SaveColor);
    // Above the card, once time-trial golds on every strip have unlocked it for the car: free.
    engine::Button* gold = button(card, "ApplyGoldFinish", "GOLD FINISH", {0.5f, 1}, {0.5f, 1},
                                  {0, -(kMargin + row_y[2] + slider_h + 20 + 24)}, {420, look::touch(110)},
                                  ButtonStyle::Secondary);
    on_click(gold, menu, &main_menu::ApplyGoldFinish);
    look->gold_finish = &gold->game_object();
    gold->game_object().set_active(false);
}

void build_rims(GameObject* canvas, main_menu& menu) {
    GameObject* panel = screen_panel(canvas, "RimsTab", 0);
    menu.RimsTab = panel;
    GameObject* card = card_of(panel);
    back_button(card, menu);
    title(card, "RIMS");
    arrows(card, "PrevRims", "NextRims", menu, &main_menu::PrevRims, &main_menu::NextRims);
    menu.rims_price = price_tag(card, "rims_price", "price", {0, -(kMargin + 130 + 20)}, "0$");
    on_click(button(card, "BuyRims", "BUY / FIT", {0.5f, 1}, {0.5f, 1}, {0, -kMargin}, {420, 130},
                    ButtonStyle::Primary),
             menu, &main_menu::BuyRims);
}

// One entry of the decal row: a framed button, child 1 the picture (its x scale takes the aspect).
engine::ObjectTemplate decal_entry_template() {
    // The function furnishes an empty root for each entry made from the template, so no entry
    // exists until the template is used.
    return {"decal_element", [](GameObject& root) {
                auto* rt = root.add_component<engine::RectTransform>();
                rt->pivot = {0, 0.5f};
                // An entry is 168 wide, while build_decals allows 184 for each one in view, which
                // leaves 16 between neighbours.
                rt->place({0, 0.5f}, {0, 0}, {168, 150});
                fill(&root, kPanel, 18);
                root.add_component<engine::Button>();
                root.add_component<engine::RectMask>();  // a wide picture shows as a band across the frame
                // The edge has to be created before the picture: it takes child index 0 and leaves
                // index 1 to the picture.
                fill(stretched(&root, "Edge"), kEdge, 18, false)->outline_width = 3;
                GameObject* picture = rect(&root, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
                fill(picture, kText, 0, false);
            }};
}

void build_decals(GameObject* canvas, main_menu& menu) {
    GameObject* panel = screen_panel(canvas, "DecalsTab", 0);
    menu.DecalsTab = panel;
    GameObject* card = card_of(panel);
    back_button(card, menu);
    title(card, "DECALS");

    // From one safe margin to the other; the touch layout's scroll slider is a thumb's height.
    const float box_h = 300 + look::touch(80) - 80;
    GameObject* box = bottom_band(card, "DecalCard", kMargin, box_h);
    panel_look(box, 24);
    // Five entries in view, so the three mode buttons right of the row are wide enough for every
    // language and as tall as a finger.
    constexpr float kRowWidth = 5 * 184;
    GameObject* viewport = rect_tl(box, "DecalRow", {180, 20}, {kRowWidth, 170});
    viewport->add_component<engine::RectMask>();
    GameObject* list = rect_tl(viewport, "decal_list", {0, 0}, {kRowWidth, 170});
    menu.decal_list = list->get_component<engine::RectTransform>();
    menu.decal_element = decal_entry_template();
    auto* decal_arrows = box->add_component<BrowseArrows>();
    decal_arrows->menu = &menu;
    decal_arrows->prev =
        button(box, "PrevDecal", "\u25C0", {0, 0}, {0, 0}, {24, 30}, {130, 150}, ButtonStyle::Secondary, 50);
    decal_arrows->next = button(box, "NextDecal", "\u25B6", {0, 0}, {0, 0}, {180 + kRowWidth + 26, 30},
                                {130, 150}, ButtonStyle::Secondary, 50);
    on_click(decal_arrows->prev.get(), menu, &main_menu::PrevDecal);
    on_click(decal_arrows->next.get(), menu, &main_menu::NextDecal);
    slider(box, "DecalListPos", "SCROLL", {180, 200}, 1, menu, &main_menu::DecalListPos);

    const char* modes[] = {"MOVE", "SCALE", "TURN"};
    for (int i = 0; i < 3; ++i) {
        engine::Button* b = button(box, "SetDecalMode " + std::to_string(i), modes[i], {1, 0}, {1, 0},
                                   {-36 - (2 - i) * 142.f, 24}, {130, 120}, ButtonStyle::Secondary, kSmall);
        b->on_click.add_listener([m = engine::Ref<main_menu>(&menu), i] {
            if (m) m->SetDecalMode(i);
        });
    }
    on_click(button(box, "buy", "BUY", {1, 1}, {1, 1}, {-36, -16}, {340, 120}, ButtonStyle::Primary), menu,
             &main_menu::BuyDecal);
    on_click(button(box, "remove", "REMOVE", {1, 1}, {1, 1}, {-36, -16}, {340, 120}, ButtonStyle::Secondary),
             menu, &main_menu::RemoveDecal);
    menu.decal_price = price_tag(card, "decal_price", "Text", {700, -(kMargin + box_h + 20)}, "150$");

    // While the keys hold the decal: what they do, under the title and clear of the car. It catches no
    // pointer.
    GameObject* hint = rect(card, "DecalKeyHint", {0.5f, 0}, {0.5f, 0}, {0, 196 + 110 + 8}, {620, 64});
    fill(hint, kPanel, 36, false);
    fill(stretched(hint, "Edge"), kCyan, 36, false)->outline_width = 3;
    menu.DecalKeyHintText = label_child(hint, "Text", "", kSmall, TextAnchor::MiddleCenter, kCyan);
    menu.DecalKeyHint = hint;
    hint->set_active(false);
}

void build_looks_row(main_menu& menu) {
    if (!menu.Menu) return;
    // Above the menu row, from the same left edge at every screen shape, spread as that row is.
    GameObject* row = bottom_band(menu.Menu.get(), "LooksRow", kMargin + 150 + 30, look::touch(100));
    struct Entry {
        const char* name;
        const char* caption;
        void (main_menu::*operation)();
    };
    const Entry entries[] = {
        {"BodyTuning", "BODY", &main_menu::BodyTuning},
        {"GoBodyPaint", "PAINT", &main_menu::GoBodyPaint},
        {"GoRims", "RIMS", &main_menu::GoRims},
        {"GoDecals", "DECALS", &main_menu::GoDecals},
    };
    float x = 0;
    for (const Entry& e : entries) {
        on_click(
            row_button(row, e.name, e.caption, x, 0, {220, look::touch(100)}, ButtonStyle::Secondary, 32),
            menu, e.operation);
        x += 244;
    }
}

}  // namespace

void build_looks_screens(GameObject* canvas, main_menu& menu) {
    build_looks_row(menu);
    build_body(canvas, menu);
    build_paint(canvas, menu);
    build_rims(canvas, menu);
    build_decals(canvas, menu);
}

void PaintLook::late_update() {
    if (!menu) return;
    const main_menu& m = *menu;
    const float h = m.h, v = m.v;
    if (sat_base) sat_base->color = garage::hsv_color(h, 1, v);  // saturation 1; at 0 it is grey v
    if (sat_fade) sat_fade->color = {v, v, v, 1};
    if (val_base) val_base->color = garage::hsv_color(h, m.s, 1);  // value 1; at 0 it is black
    if (body_button) body_button->color = m.paint_part == "Body" ? kAccent : kPanel;
    if (gold_finish) {
        const bool unlocked = m.car && gold_finish_unlocked(m.car->name());
        if (gold_finish->active_self() != unlocked) gold_finish->set_active(unlocked);
    }
    if (neon_button) neon_button->color = m.paint_part == "Neon" ? kAccent : kPanel;
}

}  // namespace game::garage_layout
