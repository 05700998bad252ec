// The body kit: the body screen with the stand car's tappable part areas, the part selection screen
// (preview the alternatives of one kind, then buy or fit one) and the picking by touch or mouse.
#include <algorithm>
#include <cctype>

#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/car/car.h"
#include "game/garage/garage_support.h"
#include "game/garage/main_menu.h"
#include "game/look/bank_format.h"

namespace game {

using garage::show;
using garage::store;

namespace {

// The kind names are shared vocabulary: part areas carry them as object names, the store keys
// contain them, and fit_alternative tests the same eight. A new kind needs a branch in both
// functions. The result points at the car's own list, and an unknown kind gives null, on which the
// callers change nothing.
std::vector<engine::Ref<engine::GameObject>>* alternatives_of(game::car& c, const std::string& kind) {
    if (kind == "front bumper") return &c.f_bumpers;
    if (kind == "rear bumper") return &c.r_bumpers;
    if (kind == "sideskirt") return &c.sideskirts;
    if (kind == "hood") return &c.hoods;
    if (kind == "trunk") return &c.trunks;
    if (kind == "wing") return &c.wings;
    if (kind == "head light") return &c.headlights;
    if (kind == "tail light") return &c.taillights;
    return nullptr;
}

// The index goes to the setter unchecked, so callers keep it within the list that alternatives_of
// returns. An unknown kind falls through without effect.
void fit_alternative(game::car& c, const std::string& kind, int index) {
    if (kind == "front bumper")
        c.SetFrontBumper(index);
    else if (kind == "rear bumper")
        c.SetRearBumper(index);
    else if (kind == "sideskirt")
        c.SetSideSkirt(index);
    else if (kind == "hood")
        c.SetHood(index);
    else if (kind == "trunk")
        c.SetTrunk(index);
    else if (kind == "wing")
        c.SetWing(index);
    else if (kind == "head light")
        c.SetHeadLight(index);
    else if (kind == "tail light")
        c.SetTailLight(index);
}

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::toupper(ch); });
    return text;
}

void show_parts(engine::GameObject* car_object, bool shown) {
    if (!car_object) return;
    if (engine::Transform* parts = car_object->transform().find("parts"))
        parts->game_object().set_active(shown);
}

}  // namespace

void main_menu::BodyTuning() {
    if (ad_showing) return;
    price = 50 * store().GetInt("Car") + 100;
    if (part_price)
        if (engine::Transform* t = part_price->transform().find("Text"))
            if (auto* text = t->game_object().get_component<engine::Text>()) text->text = cash_text(price);
    show_parts(car.get(), true);
    MenuBool = false;
    BodyBool = true;
    TuningType = "Body";
    Click1();
}

// Two store keys describe a part. For car "x" and kind "hood", "xhood" holds the fitted index and
// "xhood2" is 1 once alternative 2 is owned. The preview therefore starts at the fitted index.
void main_menu::SetTuningPart(const std::string& part) {
    const std::string prefix = car ? car->name() : "";
    p = store().GetInt(prefix + part);
    show_parts(car.get(), false);
    TuningPart = part;
    SetupBool = false;
    GarageBool = false;
    // Clearing this flag stops body_part_touch_step from picking further parts while the selection
    // screen is open.
    BodyBool = false;
    EngineBool = false;
    SelectMode = true;
    show(part_price, store().GetInt(prefix + part + std::to_string(p)) != 1);
    Click1();
}

// Previews only: the car changes but the store does not, until BuyPart writes the choice.
void main_menu::NextPart() {
    Tone1();
    game::car* c = stand_car();
    if (!c) return;
    auto* list = alternatives_of(*c, TuningPart);
    if (!list) return;
    // The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
    // number. With three alternatives p stops at 2; it does not wrap.
    if (p < static_cast<int>(list->size()) - 1) {
        p = p + 1;
        fit_alternative(*c, TuningPart, p);
    }
    // Runs at the end of the list too, so the price tag always matches the current p.
    show(part_price, store().GetInt(car->name() + TuningPart + std::to_string(p)) != 1);
}

void main_menu::PrevPart() {
    Tone1();
    game::car* c = stand_car();
    if (!c || !alternatives_of(*c, TuningPart)) return;
    if (p > 0) {
        p = p - 1;
        fit_alternative(*c, TuningPart, p);
    }
    show(part_price, store().GetInt(car->name() + TuningPart + std::to_string(p)) != 1);
}

void main_menu::BuyPart() {
    if (!car || TuningPart.empty()) return;
    ProgressStore& progress = store();
    const std::string kind_key = car->name() + TuningPart;
    const std::string owned_key = kind_key + std::to_string(p);
    if (progress.GetInt(owned_key) == 1) {
        progress.SetInt(kind_key, p);
    } else {
        if (progress.GetInt("Cash") < price) {
            refuse_cash("BuyPart", price);
            return;
        }
        progress.SetInt("Cash", progress.GetInt("Cash") - price);
        progress.SetInt(owned_key, 1);
        progress.SetInt(kind_key, p);
        ResetBank();
    }
    Back();
}

int main_menu::part_choices() const {
    game::car* c = stand_car();
    const auto* list = c ? alternatives_of(*c, TuningPart) : nullptr;
    return list ? static_cast<int>(list->size()) : 0;
}

// Picking asks the physics for every collider under the point and takes the first part area among
// them: the car's own chassis box lies under most part areas and would otherwise hide them.
void main_menu::pick_part_at(engine::Vec2 screen_point) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 world = camera->screen_to_world(screen_point, 0);
    auto& physics = engine::PhysicsWorld::of(game_object());
    for (engine::Collider2D* hit : physics.overlap_point_all({world.x, world.y})) {
        // Other colliders are skipped, not treated as a miss, so the search goes on beneath them.
        if (!hit || hit->game_object().tag() != "part") continue;
        PickPart(hit->game_object().name());
        return;
    }
}

// The unchanged kind goes to SetTuningPart because it becomes part of the store keys; only the
// title is in capitals.
void main_menu::PickPart(const std::string& kind) {
    SetTuningPart(kind);
    if (SelectedPartName) SelectedPartName->text = upper(kind);
}

void main_menu::body_part_touch_step() {
    // Both checks use the flag as the step found it, so a step can pick twice (same result).
    const bool body_open = BodyBool;
    // A pick clears BodyBool, so a finger or button that stays down does not pick again on the
    // next step.
    if (!body_open) return;
    if (engine::Input::touch_count() > 0) pick_part_at(engine::Input::get_touch(0).position);
    if (engine::Input::mouse_button(engine::MouseButton::Left)) pick_part_at(engine::Input::mouse_position());
}

}  // namespace game
