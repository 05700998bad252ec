// Paint and rims: mixing a body or neon colour from hue, saturation and value with a live preview,
// saving it for 100 cash, and stepping through the car's rim styles, each bought once per car.
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/car/car.h"
#include "game/garage/garage_support.h"
#include "game/garage/main_menu.h"
#include "game/look/bank_format.h"
#include "game/race/medal_times.h"

namespace game {

using garage::show;
using garage::store;

namespace {

constexpr int kPaintPrice = 100;
// The paint of the gold finish that golds on every time-trial strip unlock: a metallic gold.
constexpr engine::Color kGoldFinish = engine::rgb(0xD4AF37);

engine::Color stored_color(const std::string& car_name, const char* base) {
    const std::string k = car_name + base;
    return {store().GetFloat(k + "R"), store().GetFloat(k + "G"), store().GetFloat(k + "B"), 1};
}

// The car's Shadow reference is tried first because the shadow can be detached from the car, where
// a child lookup would not find it; the child named "shadow" is the fallback. Returns nullptr when
// neither exists or the object has no sprite.
engine::SpriteRenderer* neon_sprite(game::car& c) {
    engine::GameObject* shadow = c.Shadow.get();
    if (!shadow)
        if (engine::Transform* t = c.transform().find("shadow")) shadow = &t->game_object();
    return shadow ? shadow->get_component<engine::SpriteRenderer>() : nullptr;
}

void set_rims_price_text(const engine::Ref<engine::GameObject>& tag, int price) {
    if (!tag) return;
    if (engine::Transform* t = tag->transform().find("price"))
        if (auto* text = t->game_object().get_component<engine::Text>()) text->text = cash_text(price);
}

// Hue in degrees to a fully saturated, full-value colour; outside 0..360 it stays transparent black.
engine::Color hue_color(float h) {
    // In each 60 degree sector one channel is full, one is zero and the third ramps. Hue 90 falls
    // in the second sector: red is 1 - 30 / 60 = 0.5, green 1, blue 0.
    if (h >= 0 && h <= 60) return {1, h / 60, 0, 1};
    if (h > 60 && h <= 120) return {1 - (h - 60) / 60, 1, 0, 1};
    if (h > 120 && h <= 180) return {0, 1, (h - 120) / 60, 1};
    if (h > 180 && h <= 240) return {0, 1 - (h - 180) / 60, 1, 1};
    if (h > 240 && h <= 300) return {(h - 240) / 60, 0, 1, 1};
    if (h > 300 && h <= 360) return {1, 0, 1 - (h - 300) / 60, 1};
    return {0, 0, 0, 0};
}

}  // namespace

engine::Color garage::hsv_color(float h, float s, float v) {
    engine::Color c = hue_color(h);
    // Value scales the channel, then missing saturation pulls it towards v, giving grey at s = 0.
    // With hue 0, s = 0.5 and v = 0.8, red stays at 0.8 while green and blue rise from 0 to 0.4.
    // Alpha is left as hue_color set it.
    for (float* ch : {&c.r, &c.g, &c.b}) {
        *ch *= v;
        *ch += (v - *ch) * (1 - s);
    }
    return c;
}

void main_menu::GoBodyPaint() {
    if (ad_showing) return;
    paint_part = "Body";
    price = 0;
    MenuBool = false;
    PaintMode = true;
    Click1();
}

void main_menu::SetPaintPart(const std::string& str) {
    paint_part = str;
}

void main_menu::SetHUE(float value) {
    h = value;
    PreviewBodyColor();
}

void main_menu::SetS(float value) {
    s = value;
    PreviewBodyColor();
}

void main_menu::SetV(float value) {
    v = value;
    PreviewBodyColor();
}

// Only the part named by paint_part shows the mix; the other is redrawn from the store, so an
// unsaved body preview disappears once the neon is being mixed.
void main_menu::PreviewBodyColor() {
    game::car* c = stand_car();
    if (!c) return;
    const engine::Color mixed = garage::hsv_color(h, s, v);
    c->SetBodyColor(paint_part == "Body" ? mixed : stored_color(car->name(), "BodyColor"));
    c->SetNeonColor(paint_part == "Neon" ? mixed : stored_color(car->name(), "NeonColor"));
}

void main_menu::SaveColor() {
    game::car* c = stand_car();
    if (!c) return;
    engine::SpriteRenderer* source = nullptr;
    const char* base = nullptr;
    if (paint_part == "Body") {
        source = c->body_sprite.get();
        base = "BodyColor";
    } else if (paint_part == "Neon") {
        source = neon_sprite(*c);
        base = "NeonColor";
    }
    if (!base) return;
    ProgressStore& progress = store();
    if (progress.GetInt("Cash") < kPaintPrice) {
        refuse_cash("SaveColor", kPaintPrice);
        return;
    }
    progress.SetInt("Cash", progress.GetInt("Cash") - kPaintPrice);
    if (source) {
        const std::string k = car->name() + base;
        progress.SetFloat(k + "R", source->color.r);
        progress.SetFloat(k + "G", source->color.g);
        progress.SetFloat(k + "B", source->color.b);
    }
    ResetBank();
    Back();
}

void main_menu::ApplyGoldFinish() {
    game::car* c = stand_car();
    if (!c || !car) return;
    if (!gold_finish_unlocked(car->name())) {
        engine::log_line("paint: the gold finish of ", car->name(), " is not unlocked");
        return;
    }
    const std::string k = car->name() + "BodyColor";
    ProgressStore& progress = store();
    progress.SetFloat(k + "R", kGoldFinish.r);
    progress.SetFloat(k + "G", kGoldFinish.g);
    progress.SetFloat(k + "B", kGoldFinish.b);
    c->SetBodyColor(kGoldFinish);
    Back();
}

void main_menu::GoRims() {
    if (ad_showing || !car) return;
    // The price grows with the stored car index: index 3 gives 100 * 3 + 600 = 900.
    price = 100 * store().GetInt("Car") + 600;
    set_rims_price_text(rims_price, price);
    p = store().GetInt(car->name() + "Rims");
    show(rims_price, store().GetInt(car->name() + "Rims" + std::to_string(p)) != 1);
    RimsMode = true;
    MenuBool = false;
    Click1();
}

void main_menu::NextRims() {
    game::car* c = stand_car();
    if (!c || !c->F) return;
    // The last selectable index is the child count less 2: with 6 children, p runs from 0 to 4.
    if (p >= c->F->transform().child_count() - 2) return;
    p = p + 1;
    show(rims_price, store().GetInt(car->name() + "Rims" + std::to_string(p)) != 1);
    // This is a preview only: the fitted key is unchanged, so Back puts the stored rim on again.
    c->LoadRims(p);
    Click1();
}

void main_menu::PrevRims() {
    game::car* c = stand_car();
    if (!c || p <= 0) return;
    p = p - 1;
    show(rims_price, store().GetInt(car->name() + "Rims" + std::to_string(p)) != 1);
    c->LoadRims(p);
    Click1();
}

void main_menu::BuyRims() {
    if (!car) return;
    ProgressStore& progress = store();
    const std::string fitted_key = car->name() + "Rims";
    const std::string owned_key = fitted_key + std::to_string(p);
    if (progress.GetInt(owned_key) == 1) {
        progress.SetInt(fitted_key, p);
    } else {
        if (progress.GetInt("Cash") < price) {
            refuse_cash("BuyRims", price);
            return;
        }
        progress.SetInt("Cash", progress.GetInt("Cash") - price);
        progress.SetInt(owned_key, 1);
        progress.SetInt(fitted_key, p);
        ResetBank();
    }
    Back();
}

}  // namespace game
