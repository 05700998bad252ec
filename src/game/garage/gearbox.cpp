// The gearbox screen: each gear's ratio and the rev limit of the stand car, stored the moment a slider
// moves. The sliders are filled without raising their change events, so opening the screen stores
// nothing: the shown ratio (1.4 % under the stored one, as the car reads 156 / ratio back) never feeds
// back into the store.
#include <cstdio>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/car/car.h"
#include "game/garage/garage_support.h"
#include "game/garage/main_menu.h"
#include "game/shell/localization/run_time_text.h"

namespace game {

using garage::store;

namespace {

inline constexpr int kGearSliders = 6;

// Child `index` of `parent`, nullptr when missing.
engine::GameObject* child_of(engine::GameObject* parent, int index) {
    if (!parent || index < 0 || index >= parent->transform().child_count()) return nullptr;
    return &parent->transform().child(index)->game_object();
}

// The descendant of `root` named `name`, depth first, or nullptr.
engine::Transform* find_below(engine::Transform& root, const std::string& name) {
    for (int i = 0; i < root.child_count(); ++i) {
        engine::Transform* c = root.child(i);
        if (c->game_object().name() == name) return c;
        if (engine::Transform* deeper = find_below(*c, name)) return deeper;
    }
    return nullptr;
}

engine::GameObject* gear_slider(const engine::Ref<engine::GameObject>& setup, int slot) {
    if (!setup) return nullptr;
    engine::Transform* box = find_below(setup->transform(), "gearbox");
    return box ? child_of(&box->game_object(), slot) : nullptr;
}

engine::GameObject* rpm_slider(const engine::Ref<engine::GameObject>& setup) {
    if (!setup) return nullptr;
    engine::Transform* t = find_below(setup->transform(), "MaxRPM");
    return t ? &t->game_object() : nullptr;
}

// A slider's text label: child 1 of its "value" child.
engine::Text* slider_label(engine::GameObject* slider) {
    if (!slider) return nullptr;
    engine::Transform* value = slider->transform().find("value");
    engine::GameObject* label = value ? child_of(&value->game_object(), 1) : nullptr;
    return label ? label->get_component<engine::Text>() : nullptr;
}

void fill_slider(engine::GameObject* slider_obj, float value, const std::string& text) {
    if (!slider_obj) return;
    if (auto* slider = slider_obj->get_component<engine::Slider>()) slider->set_value_without_notify(value);
    if (engine::Text* t = slider_label(slider_obj)) t->text = text;
}

}  // namespace

void main_menu::GoSetup() {
    price = 0;
    SetupBool = true;
    MenuBool = false;
    if (game::car* c = stand_car()) c->LoadGearBox();
    LoadGearsRatio();
    Click1();
}

void main_menu::LoadGearsRatio() {
    game::car* c = stand_car();
    if (!c) return;
    for (int i = 0; i < kGearSliders; ++i) {
        if (i >= static_cast<int>(c->Gears.size())) continue;  // a car with fewer gears leaves the slot
        const float top = c->Gears[static_cast<size_t>(i)];
        if (top <= 0) continue;
        const float ratio = 400 / (top * 2.6f);
        fill_slider(gear_slider(Setup, i), ratio, three_decimals(ratio));
    }
    fill_slider(rpm_slider(Setup), static_cast<float>(c->MaxRPM),
                run_time_text("# rpm", {std::to_string(c->MaxRPM)}));
}

void main_menu::set_gear_ratio(int n, float value) {
    if (!car) return;
    store().SetFloat(car->name() + "Gear" + std::to_string(n) + "Ratio", value);
    if (engine::Text* t = slider_label(gear_slider(Setup, n - 1))) t->text = three_decimals(value);
}

void main_menu::Set1Gear(float value) {
    set_gear_ratio(1, value);
}
void main_menu::Set2Gear(float value) {
    set_gear_ratio(2, value);
}
void main_menu::Set3Gear(float value) {
    set_gear_ratio(3, value);
}
void main_menu::Set4Gear(float value) {
    set_gear_ratio(4, value);
}
void main_menu::Set5Gear(float value) {
    set_gear_ratio(5, value);
}
void main_menu::Set6Gear(float value) {
    set_gear_ratio(6, value);
}

void main_menu::SetMaxRPM(float value) {
    if (!car) return;
    const int rpm = static_cast<int>(value);  // the fraction is cut
    store().SetInt(car->name() + "MaxRPM", rpm);
    if (engine::Text* t = slider_label(rpm_slider(Setup)))
        t->text = run_time_text("# rpm", {std::to_string(rpm)});
}

}  // namespace game
