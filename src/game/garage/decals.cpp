// The decal editor: the row of decal pictures (built once per garage visit), the preview decal on the
// stand car, its editing by drag (move, scale, turn) and buying or removing decals.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/car/car.h"
#include "game/garage/garage_support.h"
#include "game/garage/main_menu.h"
#include "game/services/platform_traits.h"

namespace game {

using garage::show;
using garage::store;

namespace {

constexpr int kDecalPrice = 150;
constexpr float kEntryWidth = 184;  // reference units per entry of the row
constexpr float kMaxX = 5, kMaxY = 1.4f;
constexpr float kMinScale = 0.1f, kMaxScale = 1.6f;
constexpr float kPixelsPerUnit = 100;  // the garage camera shows 1080 of these in its height

// A finger's movement on the screen as the garage camera's pixels (100 to a world unit, y up), so the
// edits are the same at any screen size and a moved decal stays under the finger.
engine::Vec2 camera_pixels(const engine::Touch& t) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return {t.delta_position.x, -t.delta_position.y};
    const engine::Vec3 from = cam->screen_to_world(t.position - t.delta_position);
    const engine::Vec3 to = cam->screen_to_world(t.position);
    return {(to.x - from.x) * kPixelsPerUnit, (to.y - from.y) * kPixelsPerUnit};
}

// For car "x" and index 3 the bare key "xDecal3" is the owned flag, while suffixes give the
// placement values, such as "xDecal3PosX". ResetDecals builds the same bare key from a sticker's
// name, so the two must stay in step.
std::string decal_key(const engine::GameObject& car_object, int index, const char* suffix = "") {
    return car_object.name() + "Decal" + std::to_string(index) + suffix;
}

// Searches depth first and returns the first match: a child's whole subtree is searched before its
// next sibling. The root's own name is not tested.
engine::GameObject* descendant(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (int i = 0; i < root->transform().child_count(); ++i) {
        engine::GameObject& child = root->transform().child(i)->game_object();
        if (child.name() == name) return &child;
        if (engine::GameObject* deeper = descendant(&child, name)) return deeper;
    }
    return nullptr;
}

// Needed before std::clamp, which passes NaN through because every comparison with it is false.
float finite_or(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// Degrees as the engine reports a turn: 0 up to 360.
float turn_angle(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 below, while 725 gives 5.
    const float a = std::fmod(finite_or(degrees, 0.f), 360.f);
    return a < 0 ? a + 360.f : a;
}

// A decal loaded from an edited store may sit anywhere; on the editing screen it is brought back
// inside the bounds the drag editing keeps.
void clamp_into_editing_bounds(engine::Transform& t) {
    const engine::Vec3 w = t.position();
    t.set_position(
        {std::clamp(finite_or(w.x, 0.f), -kMaxX, kMaxX), std::clamp(finite_or(w.y, 0.f), -kMaxY, kMaxY), 0});
    // Only x is read, and both axes get the result, so the decal comes out evenly scaled. The sign
    // survives: -2 becomes -1.6, and 0 becomes 0.1.
    const float sx = finite_or(t.local_scale().x, 1.f);
    const float magnitude = std::clamp(std::fabs(sx), kMinScale, kMaxScale);
    const float scale = sx < 0 ? -magnitude : magnitude;
    t.set_local_scale({scale, scale, 1});
    t.set_local_rotation(turn_angle(t.local_rotation()));
}

}  // namespace

// Opens the editor on decal 0. The index p is the same member that the part screens use for their
// alternatives, so it has to be reset here before NewDecal reads it.
void main_menu::GoDecals() {
    if (ad_showing) return;
    p = 0;
    decal_mode = 0;
    DecalsMode = true;
    MenuBool = false;
    // The row is filled on the first visit only and keeps that car's entries, which is why later
    // picks are checked against the current car's list.
    if (!decalLoaded) {
        const game::car* c = stand_car();
        const size_t count = c ? c->decals.size() : 0;
        for (size_t j = 0; j < count && decal_list; ++j) {
            engine::log_line("Decal created");
            engine::GameObject* entry = engine::instantiate(decal_element, {}, 0);
            if (!entry) continue;
            entry->transform().set_parent(&decal_list->transform(), false);
            if (auto* rt = entry->get_component<engine::RectTransform>()) {
                rt->set_scale({1, 1});
                rt->anchored_position = {static_cast<float>(j) * kEntryWidth, 0};  // the row, side by side
            }
            entry->transform().set_local_scale({1, 1, 1});
            const int index = static_cast<int>(j);
            // The listener holds a Ref and tests it, so a click after the menu is gone does
            // nothing. The index is captured by value, giving each entry its own number.
            if (auto* button = entry->get_component<engine::Button>())
                button->on_click.add_listener([m = engine::Ref<main_menu>(this), index] {
                    if (m) m->SetDecalIndex(index);
                });
            if (entry->transform().child_count() > 1) {
                engine::GameObject& picture = entry->transform().child(1)->game_object();
                if (auto* image = picture.get_component<engine::Image>()) image->sprite = c->decals[j];
                // The error_code overload reports a file system error as false instead of
                // throwing.
                std::error_code missing;
                const bool exists = std::filesystem::exists(engine::asset_path(c->decals[j]), missing);
                // A height of 0 would divide by zero, so such pictures keep their scale. A decal
                // of 3 by 2 gets an aspect of 1.5 and is widened at unchanged height.
                if (exists && j < c->decal_sizes.size() && c->decal_sizes[j].y > 0) {
                    const float aspect = c->decal_sizes[j].x / c->decal_sizes[j].y;
                    if (auto* rt = picture.get_component<engine::RectTransform>())
                        rt->set_scale({aspect, 1});
                    else
                        picture.transform().set_local_scale({aspect, 1, 0});
                }
            }
            entry->set_active(true);
        }
    }
    decalLoaded = true;
    NewDecal();
    Click1();
}

// Makes decal p the one being edited: a sticker already on the car is reused, otherwise a preview
// is created. Callers that change p run ResetDecals first, so the former preview does not remain
// on the car.
void main_menu::NewDecal() {
    game::car* c = stand_car();
    engine::Transform* layer = car ? car->transform().find("mask/decals") : nullptr;
    if (!c || !layer) return;
    // The sticker's name is its decal index. It is how this lookup finds a sticker again and how
    // ResetDecals checks ownership.
    const std::string name = std::to_string(p);
    engine::Transform* existing = layer->find(name);
    if (!existing) {
        // A pick past the car's own list (a row built from another car) puts nothing on this car.
        if (p < 0 || p >= static_cast<int>(c->decals.size())) {
            // With no current decal, edit_decal and store_decal_placement do nothing.
            decal = nullptr;
            return;
        }
        engine::GameObject* sticker = engine::instantiate(c->sticker_prefab, car->transform().position(), 0);
        if (!sticker) return;
        if (auto* sprite = sticker->get_component<engine::SpriteRenderer>()) {
            sprite->sprite = c->decals[static_cast<size_t>(p)];
            if (static_cast<size_t>(p) < c->decal_sizes.size())
                sprite->size = c->decal_sizes[static_cast<size_t>(p)];
        }
        // Parenting comes before the store calls below, because the stored position is local to
        // the layer.
        sticker->transform().set_parent(layer, true);
        sticker->set_name(name);
        // Has to be set before store_decal_placement, which returns at once without a decal. The
        // preview's values are stored even before it is bought; only the owned flag tells the two
        // apart.
        decal = sticker;
        store_decal_placement();
        store().SetFloat(decal_key(*car, p, "Scale"), sticker->transform().local_scale().x);
        store().SetFloat(decal_key(*car, p, "Rotate"), turn_angle(sticker->transform().local_rotation()));
    } else {
        decal = &existing->game_object();
        // This corrects the sticker on screen only; the store keeps its values until the next edit
        // writes them.
        clamp_into_editing_bounds(*existing);
    }
    engine::GameObject* tab = DecalsTab.get();
    // Exactly one of the two buttons is offered, and the price shows only with "buy".
    const bool owned = store().GetInt(decal_key(*car, p)) == 1;
    if (engine::GameObject* buy = descendant(tab, "buy")) buy->set_active(!owned);
    if (engine::GameObject* remove = descendant(tab, "remove")) remove->set_active(owned);
    show(decal_price, !owned);
}

// Writes under the current p, so p must still be the index of the decal being edited.
void main_menu::store_decal_placement() {
    if (!decal || !car) return;
    const engine::Transform& t = decal->transform();
    store().SetFloat(decal_key(*car, p, "PosX"), t.local_position().x);
    store().SetFloat(decal_key(*car, p, "PosY"), t.local_position().y);
}

void main_menu::ResetDecals() {
    // Dropped first, since the loop below may destroy the very sticker it refers to.
    decal = nullptr;
    engine::Transform* layer = car ? car->transform().find("mask/decals") : nullptr;
    if (!layer) return;
    std::vector<engine::GameObject*> children;
    // The children are collected before any is removed, because unparenting one changes the
    // layer's child list and would upset an index loop.
    for (int i = 0; i < layer->child_count(); ++i) children.push_back(&layer->child(i)->game_object());
    for (engine::GameObject* child : children) {
        // Owned stickers stay on the car; whatever is not marked 1 is a preview, or a decal just
        // removed by RemoveDecal.
        if (store().GetInt(car->name() + "Decal" + child->name()) == 1) continue;
        // Out of the layer at once, so the next pick does not find the preview still waiting to go.
        child->set_active(false);
        child->transform().set_parent(nullptr);
        engine::destroy(child);
    }
}

void main_menu::SetDecalIndex(int ind) {
    game::car* c = stand_car();
    // The row may come from another car's list; a pick past this car's list is ignored.
    if (!c || ind < 0 || ind >= static_cast<int>(c->decals.size())) {
        engine::log_line("decal ", ind, " is not among this car's ", c ? c->decals.size() : 0, " decals");
        return;
    }
    p = ind;
    // ResetDecals must precede NewDecal: it clears the old preview and the decal reference, and
    // NewDecal then sets the new one.
    ResetDecals();
    NewDecal();
    Click1();
}

void main_menu::NextDecal() {
    game::car* c = stand_car();
    // The last index is the end, with no wrap: with 5 decals, p stops at 4.
    if (!c || p >= static_cast<int>(c->decals.size()) - 1) return;
    p = p + 1;
    ResetDecals();
    NewDecal();
    Click1();
}

void main_menu::PrevDecal() {
    if (p <= 0) return;
    p = p - 1;
    ResetDecals();
    NewDecal();
    Click1();
}

void main_menu::SetDecalMode(int i) {
    decal_mode = i;
    Click1();
    // Pressed with Enter or A (the focus ring showing, no pointer): the keys take hold of the decal.
    if (engine::FocusNavigator::instance().ring_shown()) hold_decal_by_keys();
}

// Slides the row left by a share of its full width. With 10 entries and a value of 0.5, x becomes
// 10 * -184 * 0.5 = -920, which is five entries.
void main_menu::DecalListPos(float s_value) {
    if (!decal_list) return;
    const float entries = static_cast<float>(decal_list->transform().child_count());
    decal_list->anchored_position.x = entries * -kEntryWidth * s_value;
}

void main_menu::BuyDecal() {
    if (!car) return;
    ProgressStore& progress = store();
    const std::string owned_key = decal_key(*car, p);
    if (progress.GetInt(owned_key) == 1) return;
    if (progress.GetInt("Cash") < kDecalPrice) {
        refuse_cash("buy", kDecalPrice);
        return;
    }
    progress.SetInt("Cash", progress.GetInt("Cash") - kDecalPrice);
    progress.SetInt(owned_key, 1);
    ResetBank();
    Back();
}

void main_menu::RemoveDecal() {
    if (!car) return;
    // Clears the owned flag without returning cash. The sticker itself is not touched here; the
    // next ResetDecals finds it unowned and takes it off the car.
    store().SetInt(decal_key(*car, p), 0);
    Click1();
    Back();
}

bool main_menu::decals_by_touch() {
    return platform_traits().decals_by_touch;
}

// Every frame's movement of the first touch counts once: a frame that runs no fixed step hands its
// movement to the next step, and a second step in one frame finds nothing left to add.
void main_menu::gather_decal_drag() {
    const uint64_t frame = engine::time().frame_count;
    if (decal_drag_frame == frame) return;
    decal_drag_frame = frame;
    if (engine::Input::touch_count() == 0) {
        decal_drag = {};
        return;
    }
    decal_drag = decal_drag + camera_pixels(engine::Input::get_touch(0));
}

// A device (the desktop's mouse acting as a finger) edits with the first touch; the development host
// with the held mouse's axes, which move the decal without the division by 100 and store snapped
// scales too.
void main_menu::decal_touch_step() {
    if (decals_by_touch()) {
        gather_decal_drag();
        if (engine::Input::touch_count() == 0) return;
        const engine::Vec2 d = decal_drag;
        decal_drag = {};
        edit_decal(d, false);
    } else if (engine::Input::mouse_button(engine::MouseButton::Left)) {
        edit_decal({engine::Input::axis("Mouse X"), engine::Input::axis("Mouse Y")}, true);
    }
}

// Applies one step of a drag, or of the held keys in decal_key_step, in the current mode. Each
// change goes to the store at once, so there is no separate save.
void main_menu::edit_decal(engine::Vec2 delta, bool mouse) {
    if (!decal || !car) return;
    engine::Transform& t = decal->transform();
    switch (static_cast<int>(decal_mode)) {
        case 0: {
            // In touch units 100 make one world unit, so a 50 pixel drag moves the decal by 0.5.
            const float step = mouse ? 1.f : 100.f;
            const engine::Vec3 w = t.position();
            t.set_position({std::clamp(w.x + delta.x / step, -kMaxX, kMaxX),
                            std::clamp(w.y + delta.y / step, -kMaxY, kMaxY), 0});
            store_decal_placement();
            break;
        }
        case 1: {
            const engine::Vec3 sc = t.local_scale();
            const float magnitude = std::fabs(sc.x);
            // The size is checked before it grows, so one step may pass a limit and the next call
            // brings it back. From 1.58, a delta of 2 adds 0.04 and gives 1.62; the following call
            // sets 1.6.
            if (magnitude > kMaxScale || magnitude < kMinScale) {
                const float snapped = magnitude > kMaxScale ? kMaxScale : kMinScale;
                t.set_local_scale({snapped, snapped, 1});
                if (mouse) store().SetFloat(decal_key(*car, p, "Scale"), snapped);
            } else {
                // Both directions count: a drag of 10 right and 15 up adds 25 / 50 = 0.5, while
                // left or down shrinks.
                const float grow = (delta.x + delta.y) / 50.f;
                t.set_local_scale({sc.x + grow, sc.y + grow, sc.z});
                store().SetFloat(decal_key(*car, p, "Scale"), t.local_scale().x);
            }
            break;
        }
        case 2:
            // Only the vertical part turns the decal, one degree per unit. The stored angle is
            // normalized, so a turn to -20 is saved as 340.
            t.set_local_rotation(t.local_rotation() + delta.y);
            store().SetFloat(decal_key(*car, p, "Rotate"), turn_angle(t.local_rotation()));
            break;
        default:
            break;
    }
}

}  // namespace game
