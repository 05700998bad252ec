// Assembling a car: creation, start-up from the stored tuning (player and garage cars) or at random
// (computer cars), and the operations the garage re-applies live.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/car/car.h"
#include "game/car/tuning_bounds.h"
#include "game/shell/store/progress_store.h"

namespace game {
namespace {

ProgressStore& store() {
    return ProgressStore::instance();
}

// Passes null through, so callers can hand over an empty slot of a part list and test just the
// result.
engine::SpriteRenderer* sprite_of(engine::GameObject* obj) {
    return obj ? obj->get_component<engine::SpriteRenderer>() : nullptr;
}

bool name_has(const engine::Ref<engine::GameObject>& obj, const char* word) {
    return obj && obj->name().find(word) != std::string::npos;
}

engine::Color random_color() {
    const float r = engine::Random::range(0.f, 1.f);
    const float g = engine::Random::range(0.f, 1.f);
    const float b = engine::Random::range(0.f, 1.f);
    return {r, g, b, 1};
}

// The dressing draws name the values that can come out, both ends included ("0 to 9 stickers",
// "-15 to 14"); the engine's integer range excludes its upper end, hence the + 1.
int draw_between(int lowest, int highest) {
    // With three wings draw_between(0, 2) asks the engine for range(0, 3), so 0, 1 or 2 comes out.
    return engine::Random::range(lowest, highest + 1);
}

// Has to run before a clamp: NaN compares false with both limits, so std::clamp would hand it back
// unchanged.
float finite_or(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Stored decal placements come from the player's own edits; an edited save may hold anything.
float sane_placement(float v) {
    // 250 becomes 100, while NaN and infinity become 0 and not a limit.
    return std::clamp(finite_or(v, 0.f), -100.f, 100.f);
}

}  // namespace

// ---- creation and start-up ----

void car::awake() {
    nitroAmount = 3;
    // Taken before LoadEnginePower overwrites HP. That method starts again from FactoryHP, so the
    // copy must hold the bare template power.
    FactoryHP = HP;
    if (Skid) Skid->set_min_distance(7);
    isMine = store().GetInt("Network") != 1;
}

void car::start() {
    // The tappable part areas only serve the garage; elsewhere their shapes would only cost the solver.
    engine::Scene* scene = engine::Engine::get().scenes().active_scene();
    // With no active scene the part areas are switched off as well.
    if (engine::Transform* parts = transform().find("parts"); parts && !(scene && scene->name() == "garage"))
        parts->game_object().set_active(false);
    if (!Bot)
        start_player();
    else
        start_bot();
    // Runs after either start, so the random parts, paint and rims replace what the start has just
    // fitted.
    if (random_car) Random_car();
}

// Rebuilds the car from the values stored under its object's name. The shadow is detached before
// SetNeonColor colours it, and Shadow keeps it reachable from then on. A random car skips the
// stored stickers because Random_car adds its own.
void car::start_player() {
    ResetTuning();
    place_shadow("ground", 1);
    rims = store().GetInt(key("Rims"));
    LoadEnginePower();
    LoadRims(rims);
    if (!random_car) LoadDecals();
    LoadGearBox();
    // Hidden alternatives get the order too, so a wing shown later by SetWing is already drawn at
    // the right level.
    for (auto& w : wings)
        if (auto* s = sprite_of(w.get())) s->sorting_order = 3;
    // The first start of a car stores white as its paint. The flag keeps later starts from
    // overwriting a colour chosen since.
    if (store().GetInt(key("NewColor")) != 1) {
        store().SetFloat(key("BodyColorR"), 1.f);
        store().SetFloat(key("BodyColorG"), 1.f);
        store().SetFloat(key("BodyColorB"), 1.f);
        store().SetInt(key("NewColor"), 1);
    }
    SetBodyColor({store().GetFloat(key("BodyColorR")), store().GetFloat(key("BodyColorG")),
                  store().GetFloat(key("BodyColorB")), 1});
    SetNeonColor({store().GetFloat(key("NeonColorR")), store().GetFloat(key("NeonColorG")),
                  store().GetFloat(key("NeonColorB")), 1});
}

// Power comes from stored stages as for the player, but neither LoadRims nor LoadGearBox runs: the
// wheels keep the friction they were created with, and the gears are the template's, shifted at
// random by dress_at_random.
void car::start_bot() {
    LoadEnginePower();
    game_object().set_tag("bot");
    game_object().set_layer(9);
    if (F) F->game_object().set_layer(9);
    if (R) R->game_object().set_layer(9);
    place_shadow("ground_bot", 3);
    if (EngineSound) EngineSound->set_min_distance(0.5f);
    dress_at_random(9, 1.5f);
    if (F && R) {
        auto* fc = F->get_component<engine::CircleCollider2D>();
        auto* rc = R->get_component<engine::CircleCollider2D>();
        if ((fc && fc->friction() > 22) || (rc && rc->friction() > 9)) DragTires = true;
        // Never the drag tyre: it is the wheel's last child.
        rims = draw_between(0, F->transform().child_count() - 2);
        // Hides the other children of both wheels, the drag tyre among them, so a drag tyre has to
        // be switched on after this call.
        show_rims_on_wheels(rims);
        if (DragTires) {
            const int last = F->transform().child_count() - 1;
            // DriveTrain is the rear share, so the drag tyre goes to the driven end: 1 puts it on
            // the rear, 0 on the front, and 0.5 on both.
            if (auto* t = F->transform().child(last)) t->game_object().set_active(DriveTrain <= 0.5f);
            if (auto* t = R->transform().child(last)) t->game_object().set_active(DriveTrain >= 0.5f);
        }
    }
    // Looked up once. Without an object tagged "Player" the reference stays empty and rubber_band
    // does nothing.
    if (engine::GameObject* p = engine::find_with_tag("Player")) player = p->get_component<car>();
}

// Detaches the shadow so that it no longer turns and bounces with the body; measure_speed moves it
// along from then on. Its height is set here and kept by the later moves. Without a matching
// ground object it stays at its own height.
void car::place_shadow(const char* ground_name, float depth) {
    engine::Transform* shadow = transform().find("shadow");
    if (!shadow) return;
    Shadow = &shadow->game_object();
    shadow->set_parent(nullptr);
    engine::Vec3 p = shadow->position();
    if (engine::GameObject* ground = engine::find_object(ground_name)) p.y = ground->transform().position().y;
    shadow->set_position({p.x, p.y, depth});
}

// Shared by computer cars and Random_car, with different sticker limits. The part indices drawn
// here are not written to f_bumper and its siblings, and the Gears entries are shifted in place,
// so a second call shifts them again.
void car::dress_at_random(int max_stickers, float max_sticker_scale) {
    // For an empty list the draw runs from 0 to -1, but show_alternative returns before it uses
    // the index.
    for (auto* list :
         {&f_bumpers, &r_bumpers, &sideskirts, &hoods, &trunks, &wings, &headlights, &taillights})
        show_alternative(*list, draw_between(0, static_cast<int>(list->size()) - 1), "random");
    // Each gear gets its own whole-number shift: a top speed of 60 ends between 45 and 74.
    for (float& top : Gears) top += static_cast<float>(draw_between(-15, 14));
    SetBodyColor(random_color());
    // The range gives 0 or 1, so about half the cars get a random underglow and the others keep
    // theirs.
    if (engine::Random::range(0, 2) == 1) SetNeonColor(random_color());
    const int k = draw_between(0, max_stickers);
    const engine::Vec3 at = transform().position();
    for (int i = 0; i < k && !decals.empty(); ++i) {
        const float dx = engine::Random::range(-4.6f, 4.6f);
        const float dy = engine::Random::range(-1.f, 1.f);
        const auto picture = static_cast<size_t>(engine::Random::range(0, static_cast<int>(decals.size())));
        // Placed in world units around the car, then hung under the decal layer if there is one,
        // so that it travels with the body.
        engine::GameObject* sticker = engine::instantiate(sticker_prefab, {at.x + dx, at.y + dy, at.z}, 0);
        if (!sticker) continue;
        show_decal(*sticker, picture);
        if (engine::Transform* layer = transform().find("mask/decals"))
            sticker->transform().set_parent(layer);
        // One factor for the three axes keeps the picture's proportions; it multiplies the
        // template's own scale.
        const float f = engine::Random::range(1.f, max_sticker_scale);
        engine::Vec3 sc = sticker->transform().local_scale();
        sticker->transform().set_local_scale({sc.x * f, sc.y * f, sc.z * f});
        sticker->transform().set_local_rotation(sticker->transform().local_rotation() +
                                                static_cast<float>(draw_between(-50, 49)));
    }
}

// ---- body parts ----

int car::show_alternative(std::vector<engine::Ref<engine::GameObject>>& list, int a, const char* kind) {
    // A car without this kind of part reports index 0 and logs nothing.
    if (list.empty()) return 0;
    if (a < 0 || a >= static_cast<int>(list.size())) {
        engine::log_line("car: ", kind, " index ", a, " is not among its ", list.size(),
                         " alternatives; fitting 0");
        a = 0;
    }
    // Hiding comes first, so an object listed in two slots still ends up shown when one of them is
    // chosen. An empty slot at the chosen index leaves nothing shown.
    for (auto& obj : list)
        if (obj) obj->set_active(false);
    if (list[static_cast<size_t>(a)]) list[static_cast<size_t>(a)]->set_active(true);
    return a;
}

// This and the seven setters below keep the index that was really fitted: asking for 7 among three
// alternatives leaves 0 in the field. The store is not touched, so a part tried on this way is not
// saved.
void car::SetFrontBumper(int a) {
    f_bumper = show_alternative(f_bumpers, a, "front bumper");
}
void car::SetRearBumper(int a) {
    r_bumper = show_alternative(r_bumpers, a, "rear bumper");
}
void car::SetSideSkirt(int a) {
    sideskirt = show_alternative(sideskirts, a, "sideskirt");
}
void car::SetHood(int a) {
    hood = show_alternative(hoods, a, "hood");
}
void car::SetTrunk(int a) {
    trunk = show_alternative(trunks, a, "trunk");
}
void car::SetWing(int a) {
    wing = show_alternative(wings, a, "wing");
}
void car::SetHeadLight(int a) {
    headlight = show_alternative(headlights, a, "head light");
}
void car::SetTailLight(int a) {
    taillight = show_alternative(taillights, a, "tail light");
}

// Fits the stored choice for the eight part kinds, which also drops parts tried on through the
// setters but not saved. The key is the object's name followed directly by the part kind.
void car::ResetTuning() {
    SetFrontBumper(store().GetInt(key("front bumper")));
    SetRearBumper(store().GetInt(key("rear bumper")));
    SetSideSkirt(store().GetInt(key("sideskirt")));
    SetHood(store().GetInt(key("hood")));
    SetTrunk(store().GetInt(key("trunk")));
    SetWing(store().GetInt(key("wing")));
    SetHeadLight(store().GetInt(key("head light")));
    SetTailLight(store().GetInt(key("tail light")));
}

// ---- engine, tyres, gearbox ----

void car::LoadEnginePower() {
    LoadEnginePower([this](const std::string& stage) { return store().GetInt(key(stage)); });
}

void car::LoadEnginePower(const std::function<int(const std::string& stage)>& stage_count) {
    auto s = [&stage_count](const char* stage) {
        const int count = stage_count(stage);
        if (count >= 0 && count <= tuning_bounds::kMaxStage) return count;
        const int fitted = std::clamp(count, 0, tuning_bounds::kMaxStage);
        engine::log_line("car: stored ", stage, " ", count, " is outside 0 to ", tuning_bounds::kMaxStage,
                         "; reading ", fitted);
        return fitted;
    };
    const int bonus = 2 * s("AirStage") + 3 * s("ExhaustStage") + 4 * s("ECUStage") + 2 * s("IntakeStage") +
                      3 * s("HeadStage") + 3 * s("PistonsStage") + 45 * s("TurboStage") +
                      5 * s("CamshaftsStage");
    HP = FactoryHP + static_cast<float>(bonus);
    engine::log_line("HP ", HP);
    ShiftTime = 0.4f - static_cast<float>(s("ClutchStage")) / 40.f;
    bar = 0.4f * static_cast<float>(s("TurboStage"));
    nitroPower = 20 * s("NitrousStage");
}

// A wheel's direct children are the rim designs in order, with the drag tyre last. An index
// outside them hides everything on the wheel.
void car::show_rims_on_wheels(int rim) {
    for (engine::Rigidbody2D* wheel : {F.get(), R.get()}) {
        if (!wheel) continue;
        engine::Transform& t = wheel->transform();
        for (int i = 0; i < t.child_count(); ++i) t.child(i)->game_object().set_active(i == rim);
    }
}

void car::fit_tyres(int stage) {
    const float t = static_cast<float>(std::clamp(stage, 0, tuning_bounds::kMaxStage));
    if (f_tire) f_tire->set_friction(2.4f * t + 13.f);
    if (r_tire) r_tire->set_friction(t + 5.f);
}

void car::LoadRims(int rim) {
    fit_tyres(store().GetInt(key("TiresStage")));
    if (!F || !R) return;
    const int designs = F->transform().child_count() - 1;  // the last child is the drag tyre
    if (rim < 0 || rim >= designs) {
        engine::log_line("car: rim design ", rim, " is not among the ", designs, " designs; fitting 0");
        rim = 0;
    }
    show_rims_on_wheels(rim);
    auto* fc = F->get_component<engine::CircleCollider2D>();
    auto* rc = R->get_component<engine::CircleCollider2D>();
    if ((fc && fc->friction() > 22) || (rc && rc->friction() > 9)) {
        DragTires = true;
        const int last = designs;
        F->transform().child(rim)->game_object().set_active(DriveTrain > 0.5f);
        F->transform().child(last)->game_object().set_active(DriveTrain <= 0.5f);
        R->transform().child(rim)->game_object().set_active(DriveTrain < 0.5f);
        R->transform().child(last)->game_object().set_active(DriveTrain >= 0.5f);
    } else {
        DragTires = false;
    }
}

// Turns the stored rev limit and gear ratios into MaxRPM and Gears. On the first load the
// template's values are written to the store; later loads read them from there.
void car::LoadGearBox() {
    if (store().GetInt(key("MaxRPM")) == 0) store().SetInt(key("MaxRPM"), MaxRPM);
    MaxRPM = store().GetInt(key("MaxRPM"));
    if (MaxRPM <= 0) {
        engine::log_line("car: stored rev limit ", MaxRPM, " is not positive; using 7000");
        // A usable limit is needed because drive_wheels clamps the revs between idle and
        // ceiling(), and std::clamp requires the lower bound not to exceed the upper.
        MaxRPM = 7000;
    } else if (MaxRPM < tuning_bounds::kMinRevLimit || MaxRPM > tuning_bounds::kMaxRevLimit) {
        // Fitted for this run; the store keeps its own number.
        const int fitted = std::clamp(MaxRPM, tuning_bounds::kMinRevLimit, tuning_bounds::kMaxRevLimit);
        engine::log_line("car: stored rev limit ", MaxRPM, " is outside ", tuning_bounds::kMinRevLimit,
                         " to ", tuning_bounds::kMaxRevLimit, "; using ", fitted);
        MaxRPM = fitted;
    }
    for (size_t i = 0; i < Gears.size(); ++i) {
        // Keys count from one: Gears[0] belongs to "Gear1Ratio".
        const std::string k = key("Gear" + std::to_string(i + 1) + "Ratio");
        float ratio = store().GetFloat(k);
        // Zero is "not set"; a negative or broken value from an edited save is treated the same way.
        if (!(ratio > 0.f) || !std::isfinite(ratio)) {
            // A top speed of 100 gives 400 / 260 = 1.538, which the formula below turns into about
            // 101.4. Storing the ratio stops that 1.4 percent from being added again on the next
            // load.
            ratio = 400.f / (Gears[i] * 2.6f);
            store().SetFloat(k, ratio);
        } else if (ratio < tuning_bounds::kMinGearRatio || ratio > tuning_bounds::kMaxGearRatio) {
            // Beyond what the gearbox sliders offer: a ratio of 1e-30 would leave the car stuck.
            const float fitted =
                std::clamp(ratio, tuning_bounds::kMinGearRatio, tuning_bounds::kMaxGearRatio);
            engine::log_line("car: stored ratio ", ratio, " of gear ", i + 1, " is outside ",
                             tuning_bounds::kMinGearRatio, " to ", tuning_bounds::kMaxGearRatio, "; using ",
                             fitted);
            ratio = fitted;
        }
        // Equals 156 / ratio, so a ratio of 1.56 tops out at 100 and a larger one at less. The
        // checks above guarantee a positive divisor.
        Gears[i] = 0.39f / ratio * 400.f;
    }
}

// ---- decals and paint ----

void car::show_decal(engine::GameObject& sticker, size_t picture) const {
    auto* s = sprite_of(&sticker);
    // An index beyond the list leaves the template's own picture in place.
    if (!s || picture >= decals.size()) return;
    s->sprite = decals[picture];
    if (picture < decal_sizes.size()) s->size = decal_sizes[picture];
}

// Creates one sticker from the template and returns quietly if that fails.
void car::add_sticker(size_t picture, engine::Vec3 local_position, float scale, float rotation,
                      const std::string& name) {
    engine::GameObject* sticker = engine::instantiate(sticker_prefab, transform().position(), 0);
    if (!sticker) return;
    show_decal(*sticker, picture);
    sticker->set_name(name);
    // The parent is set before the placement because the stored position, scale and rotation are
    // relative to the decal layer.
    if (engine::Transform* layer = transform().find("mask/decals")) sticker->transform().set_parent(layer);
    sticker->transform().set_local_position(local_position);
    sticker->transform().set_local_scale({scale, scale, 1});
    sticker->transform().set_local_rotation(sticker->transform().local_rotation() + rotation);
}

// Adds at most one sticker per picture. It removes none, so a second call would put a second copy
// over the first.
void car::LoadDecals() {
    for (size_t i = 0; i < decals.size(); ++i) {
        // Picture 3 is worn if the car's "Decal3" holds 1, and its placement is read from
        // "Decal3PosX" and the keys beside it.
        const std::string base = key("Decal" + std::to_string(i));
        if (store().GetInt(base) != 1) continue;
        add_sticker(i,
                    {sane_placement(store().GetFloat(base + "PosX")),
                     sane_placement(store().GetFloat(base + "PosY")), 0},
                    sane_placement(store().GetFloat(base + "Scale")),
                    sane_placement(store().GetFloat(base + "Rotate")), std::to_string(i));
    }
}

// Paints hidden alternatives as well, so a part fitted later already has the colour. Lights are
// left alone, carbon hoods keep their look, and of the wings the first and those with "body" in
// their name are painted.
void car::SetBodyColor(engine::Color c) {
    auto paint = [&c](const engine::Ref<engine::GameObject>& obj) {
        if (auto* s = sprite_of(obj.get())) s->color = c;
    };
    if (body_sprite) body_sprite->color = c;
    for (auto& o : f_bumpers) paint(o);
    for (auto& o : r_bumpers) paint(o);
    for (auto& o : sideskirts) paint(o);
    for (auto& o : trunks) paint(o);
    for (auto& o : hoods)
        if (!name_has(o, "carbon")) paint(o);
    for (size_t i = 0; i < wings.size(); ++i)
        if (i == 0 || name_has(wings[i], "body")) paint(wings[i]);
}

void car::SetNeonColor(engine::Color c) {
    // Once place_shadow has detached the shadow, a search among the car's children no longer finds
    // it. The search serves cars whose start has not run yet.
    engine::GameObject* shadow = Shadow.get();
    if (!shadow)
        if (engine::Transform* t = transform().find("shadow")) shadow = &t->game_object();
    if (auto* s = sprite_of(shadow)) s->color = c;
}

// Allows up to 19 stickers at up to twice their size, where a computer car gets 9 at one and a
// half. When start calls it, the gear shifts land on the speeds LoadGearBox has loaded.
void car::Random_car() {
    dress_at_random(19, 2.f);
    if (F && R) {
        rims = draw_between(0, F->transform().child_count() - 2);
        show_rims_on_wheels(rims);
    }
}

}  // namespace game
