#include "game/car/car_template.h"

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "game/car/car.h"
#include "game/car/exhaust_flame.h"
#include "game/car/neon_glow.h"
#include "game/content/sound_synthesis.h"

namespace game {
namespace {

engine::Color color_of(const ColorF& c) {
    return {c.r, c.g, c.b, c.a};
}
engine::Vec2 vec_of(const Vec2f& v) {
    return {v.x, v.y};
}

/// A sprite centred on its art's position relative to the object.
engine::SpriteRenderer* add_sprite(engine::GameObject& obj, const std::string& art, engine::Vec2 size,
                                   int order) {
    // The roster stores art ids without an extension, so the id is turned into an asset path here
    // and callers pass the bare id.
    auto* s = obj.add_component<engine::SpriteRenderer>(sprite_path(art), size);
    s->sorting_order = order;
    return s;
}

// The art's offset goes into the child's local position, so the sprite stays centred on its own
// object. The child is returned so that a caller can go on with it, as the shadow does to turn
// black and carry the glow.
engine::GameObject* sprite_child(engine::GameObject& parent, const std::string& name, const SpriteArt& art) {
    engine::GameObject* obj = parent.create_child(name);
    obj->transform().set_local_position({art.pos.x, art.pos.y, 0});
    add_sprite(*obj, art.art, vec_of(art.size), art.order);
    return obj;
}

// Loops that start at volume 0 are already running when the car raises their volume; one-shots
// pass false for both flags and wait to be played.
engine::AudioSource* add_sound(engine::GameObject& obj, std::shared_ptr<const engine::AudioClip> clip,
                               bool loop, float volume, bool play_on_start) {
    auto* s = obj.add_component<engine::AudioSource>();
    s->set_clip(std::move(clip));
    s->set_loop(loop);
    s->set_volume(volume);
    s->play_on_start = play_on_start;
    return s;
}

engine::ParticleSystem* add_smoke(engine::GameObject& obj) {
    auto* p = obj.add_component<engine::ParticleSystem>();
    // Soft puffs that swell and thin out as they drift back and up.
    p->sprite = sprite_path("effects/smoke_puff");
    p->start_color = {0.86f, 0.87f, 0.9f, 0.7f};
    p->start_lifetime = 1.4f;
    p->start_speed = 1.5f;
    p->direction = 120;
    p->spread_angle = 50;
    // Positive y lifts the puffs, the reverse of the falling sparks in the crash effect.
    p->gravity = {0, 0.6f};
    p->start_size = 0.6f;
    p->end_size = 3.0f;
    p->max_particles = 120;
    return p;
}

/// The nitrous flame, its core, the glow and the backfire star under the exhaust object.
ExhaustFlame* add_exhaust_flame(engine::GameObject& exhaust) {
    // Every layer starts hidden at a placeholder size of 1 by 1. ExhaustFlame::update sets the
    // real size in the same pass that makes a layer visible, so the placeholder is not drawn.
    auto* fx = exhaust.add_component<ExhaustFlame>();
    auto layer = [&](const char* name, const char* art, float z, int order) {
        engine::GameObject* obj = exhaust.create_child(name);
        obj->transform().set_local_position({0, 0, z});
        auto* s = add_sprite(*obj, art, {1, 1}, order);
        s->visible = false;
        return s;
    };
    // The exhaust object sits at z -0.2, so 0.4 puts the glow at 0.2 in the car's space while the
    // other three layers stay at -0.2.
    fx->glow = layer("glow", "effects/glow", 0.4f, 5);  // behind the car: it lights the road, not the paint
    fx->flame = layer("flame", "effects/nitro_flame", 0, 6);
    fx->core = layer("core", "effects/flame_core", 0, 7);
    fx->star = layer("star", "effects/backfire_star", 0, 8);
    return fx;
}

/// One wheel: tyre, rim designs in index order (each with its spin overlay as first child, an active
/// object whose sprite starts hidden), the drag tyre last.
engine::Rigidbody2D* build_wheel(engine::GameObject& root, const char* name, const CarTemplateData& d,
                                 Vec2f at, std::shared_ptr<engine::PhysicsMaterial2D> tyre) {
    engine::GameObject* wheel = root.create_child(name);
    wheel->transform().set_local_position({at.x, at.y, 0});
    const float size = d.wheels.art_size * d.wheel_radius / d.wheels.art_radius;
    add_sprite(*wheel, d.wheels.tyre, {size, size}, -3);
    auto* body = wheel->add_component<engine::Rigidbody2D>();
    auto* collider = wheel->add_component<engine::CircleCollider2D>();
    collider->set_radius(d.wheel_radius);
    collider->set_density(d.wheel_density);
    collider->set_shared_material(std::move(tyre));
    auto add_design = [&](const RimDesign& design) {
        engine::GameObject* rim = wheel->create_child(design.name);
        add_sprite(*rim, design.art, {size, size}, -2);
        engine::GameObject* spin = rim->create_child("spin");
        add_sprite(*spin, design.spin, {size, size}, -1)->visible = false;
    };
    for (const RimDesign& r : d.wheels.rims) add_design(r);
    add_design(d.wheels.drag_tyre);
    return body;
}

// The joint lives on the root and reaches out to the wheel. Its anchor is the same roster point
// the wheel was placed at, so the two must be given the same value or the suspension would start
// out of line.
engine::WheelJoint2D* add_joint(engine::GameObject& root, engine::Rigidbody2D* wheel,
                                const CarTemplateData& d, Vec2f at) {
    auto* j = root.add_component<engine::WheelJoint2D>();
    j->set_connected_body(wheel);
    j->set_anchor(vec_of(at));
    // Straight up in the car's own space, so the wheel travels vertically and the limits below are
    // heights relative to the anchor.
    j->set_suspension_angle(90);
    j->set_frequency(d.suspension.frequency);
    j->set_damping_ratio(d.suspension.damping_ratio);
    j->set_limits(d.suspension.lower_translation, d.suspension.upper_translation);
    j->set_use_limits(true);
    return j;
}

// Makes one child per alternative, in roster order, so a position in the returned list is also the
// position in the slot's alternatives. A slot without alternatives gives an empty list.
std::vector<engine::Ref<engine::GameObject>> build_parts(engine::GameObject& root, const PartSlot& slot) {
    std::vector<engine::Ref<engine::GameObject>> list;
    for (const PartAlternative& alt : slot.alternatives) {
        SpriteArt art = alt.sprite;
        // The slot's drawing order replaces whatever order the sprite carries, so swapping
        // alternatives cannot change the layering.
        art.order = slot.order;
        list.emplace_back(sprite_child(root, alt.name, art));
    }
    return list;
}

// The painted body (the root's own sprite, its art offset from the root) and the chassis' physics.
void build_body(engine::GameObject& root, const CarTemplateData& d, car* c) {
    auto* body_sprite = add_sprite(root, d.art.body.art, vec_of(d.art.body.size), d.art.body.order);
    body_sprite->pivot = {0.5f - d.art.body.pos.x / d.art.body.size.x,
                          0.5f - d.art.body.pos.y / d.art.body.size.y};
    c->body_sprite = body_sprite;
    auto* body = root.add_component<engine::Rigidbody2D>();
    auto* chassis = root.add_component<engine::BoxCollider2D>();
    chassis->set_size({d.body_box.w, d.body_box.h});
    chassis->set_offset({d.body_box.x, d.body_box.y});
    body->set_mass(d.body_mass);
}

// What lies over and under the paint: glass, gloss, the decals' mask and the shadow with its underglow.
void build_body_layers(engine::GameObject& root, const CarTemplateData& d) {
    sprite_child(root, "glass", d.art.glass);
    sprite_child(root, "gloss", d.art.gloss);
    engine::GameObject* mask = root.create_child("mask");
    mask->transform().set_local_position({d.art.mask.pos.x, d.art.mask.pos.y, 0});
    // The decals under it never show outside the paint; they draw at the stickers' own order.
    auto* clip =
        mask->add_component<engine::SpriteMask>(sprite_path(d.art.mask.art), vec_of(d.art.mask.size));
    clip->sorting_order = 2;
    mask->create_child("decals");
    engine::GameObject* shadow = sprite_child(root, "shadow", d.art.shadow);
    shadow->get_component<engine::SpriteRenderer>()->color = {0, 0, 0, 1};
    // The underglow's light on the road, tinted by the neon colour the shadow carries.
    engine::GameObject* glow = shadow->create_child("glow");
    glow->transform().set_local_position({0, 0.12f, 0});
    add_sprite(*glow, "cars/neon_glow", {d.art.shadow.size.x * 1.05f, 1.1f}, d.art.shadow.order + 1)
        ->visible = false;
    glow->add_component<NeonGlow>();
}

// Tappable part areas for the garage (triggers, so they never touch the road) and each slot's parts.
void build_part_spots(engine::GameObject& root, const CarTemplateData& d, car* c) {
    engine::GameObject* parts = root.create_child("parts");
    for (const PartSlot& slot : d.parts) {
        engine::GameObject* spot = parts->create_child(slot.kind);
        spot->set_tag("part");
        spot->transform().set_local_position({slot.hotspot.x, slot.hotspot.y, 0});
        auto* box = spot->add_component<engine::BoxCollider2D>();
        box->set_size({slot.hotspot.w, slot.hotspot.h});
        box->set_is_trigger(true);
        box->set_density(0);
    }
    c->f_bumpers = build_parts(root, d.part(PartKind::FrontBumper));
    c->r_bumpers = build_parts(root, d.part(PartKind::RearBumper));
    c->sideskirts = build_parts(root, d.part(PartKind::Sideskirt));
    c->hoods = build_parts(root, d.part(PartKind::Hood));
    c->trunks = build_parts(root, d.part(PartKind::Trunk));
    c->wings = build_parts(root, d.part(PartKind::Wing));
    c->headlights = build_parts(root, d.part(PartKind::HeadLight));
    c->taillights = build_parts(root, d.part(PartKind::TailLight));
}

// The tyres, the wheels on their spring joints and the smoke behind each wheel.
void build_wheels(engine::GameObject& root, const CarTemplateData& d, car* c) {
    c->f_tire = engine::PhysicsMaterial2D::create(d.front_tyre_friction);
    c->r_tire = engine::PhysicsMaterial2D::create(d.rear_tyre_friction);
    c->F = build_wheel(root, "F", d, d.front_wheel, c->f_tire);
    c->R = build_wheel(root, "R", d, d.rear_wheel, c->r_tire);
    c->FSpring = add_joint(root, c->F.get(), d, d.front_wheel);
    c->RSpring = add_joint(root, c->R.get(), d, d.rear_wheel);

    engine::GameObject* fsmoke = root.create_child("Fsmoke");
    fsmoke->transform().set_local_position({d.front_wheel.x, d.front_wheel.y - d.wheel_radius * 0.8f, -0.5f});
    c->Fsmoke = add_smoke(*fsmoke);
    engine::GameObject* rsmoke = root.create_child("Rsmoke");
    rsmoke->transform().set_local_position({d.rear_wheel.x, d.rear_wheel.y - d.wheel_radius * 0.8f, -0.5f});
    c->Rsmoke = add_smoke(*rsmoke);
}

// The exhaust: its backfire embers, its flame and its bang.
void build_exhaust(engine::GameObject& root, const CarTemplateData& d, car* c) {
    engine::GameObject* exhaust = root.create_child("BackFire");
    exhaust->transform().set_local_position({d.exhaust.x, d.exhaust.y, -0.2f});
    auto* flame = exhaust->add_component<engine::ParticleSystem>();
    flame->start_lifetime = 0.18f;
    flame->start_speed = 6;
    flame->direction = 180;
    flame->spread_angle = 12;
    flame->sprite = sprite_path("effects/glow");  // soft embers, not discs
    flame->start_size = 0.6f;
    flame->end_size = 0.15f;
    flame->max_particles = 60;
    c->BackFire = flame;
    c->ExhaustFx = add_exhaust_flame(*exhaust);
    c->BackFireSound = add_sound(*exhaust, synthesized_clip(SoundId::Backfire), false, 1, false);
}

// The engine's own voice (from its cylinders), the turbo, the blow-off valve and the skid.
void add_car_sounds(engine::GameObject& root, const CarTemplateData& d, car* c) {
    const EngineCharacter voice{d.engine_sound.cylinders, d.engine_sound.roughness, d.engine_sound.brightness,
                                d.engine_sound.seed};
    c->EngineSound = add_sound(root, engine_loop_clip(voice), true, 0.5f, true);
    c->EngineSound->set_pitch(0.1f);
    c->Turbo = add_sound(root, synthesized_clip(SoundId::TurboWhistle), true, 0, true);
    c->Turbo->set_pitch(0);
    c->BOV = add_sound(root, synthesized_clip(SoundId::BlowOff), false, 1, false);
    c->Skid = add_sound(root, synthesized_clip(SoundId::Skid), true, 0, true);
}

// The figures the drivetrain and the shop read, the colours, the decal choices and the templates it spawns.
void copy_specs(const CarTemplateData& d, car* c) {
    c->HP = d.HP;
    c->MaxRPM = d.MaxRPM;
    c->DriveTrain = d.DriveTrain;
    c->Gears = d.Gears;
    c->ShiftTime = d.ShiftTime;
    c->price = d.price;
    c->min_lvl = d.min_lvl;
    c->pay_ads = d.pay_ads;
    c->total_ads = d.total_ads;
    c->BackFireColor = color_of(d.BackFireColor);
    c->NitrousColor = color_of(d.NitrousColor);
    for (const DecalArt& decal : d.decals) {
        c->decals.push_back(sprite_path(decal.art));
        c->decal_sizes.push_back(vec_of(decal.size));
    }
    c->sticker_prefab = sticker_template();
    c->boom = boom_template();
}

void build_car(engine::GameObject& root, const CarTemplateData& d) {
    root.set_tag("Player");
    auto* c = root.add_component<car>();
    build_body(root, d, c);
    build_body_layers(root, d);
    build_part_spots(root, d, c);
    build_wheels(root, d, c);
    build_exhaust(root, d, c);
    add_car_sounds(root, d, c);
    copy_specs(d, c);
}

}  // namespace

std::string sprite_path(const std::string& art_id) {
    return art_id + ".svg";
}

// The record must not be null, because its name is read at once. The callback keeps a share of the
// record, so the template stays valid after the caller lets go of it.
engine::ObjectTemplate make_car_template(std::shared_ptr<const CarTemplateData> data) {
    const std::string name = data->name;
    return {name, [data = std::move(data)](engine::GameObject& root) { build_car(root, *data); }};
}

// Each entry is copied into its own shared record, so the roster passed in may be destroyed
// afterwards.
std::vector<engine::ObjectTemplate> make_car_templates(const std::vector<CarTemplateData>& roster) {
    std::vector<engine::ObjectTemplate> out;
    out.reserve(roster.size());
    for (const CarTemplateData& d : roster)
        out.push_back(make_car_template(std::make_shared<CarTemplateData>(d)));
    return out;
}

// The sprite has no picture of its own. Its order matches the body's mask.
engine::ObjectTemplate sticker_template() {
    return {"sticker", [](engine::GameObject& root) {
                auto* s = root.add_component<engine::SpriteRenderer>();
                s->sorting_order = 2;
            }};
}

engine::ObjectTemplate boom_template() {
    return {"boom", [](engine::GameObject& root) {
                auto* sparks = root.add_component<engine::ParticleSystem>();
                sparks->sprite = sprite_path("effects/glow");  // glowing sparks and soft smoke, not discs
                sparks->start_color = {1, 0.7f, 0.2f, 1};
                sparks->start_lifetime = 0.6f;
                sparks->start_speed = 7;
                // A full circle, so the burst needs no direction.
                sparks->spread_angle = 360;
                sparks->gravity = {0, -9.81f};
                sparks->start_size = 0.25f;
                sparks->end_size = 0.05f;
                sparks->emit_on_start = 40;
                // The smoke is a second emitter on its own child. It lives 2.5 seconds against 0.6
                // for the sparks, so it hangs in the air after they are gone.
                auto* smoke = root.create_child("smoke")->add_component<engine::ParticleSystem>();
                smoke->sprite = sprite_path("effects/smoke_puff");
                smoke->start_color = {0.3f, 0.3f, 0.32f, 0.7f};
                smoke->start_lifetime = 2.5f;
                smoke->start_speed = 1.2f;
                smoke->spread_angle = 360;
                smoke->gravity = {0, 0.5f};
                smoke->start_size = 0.8f;
                smoke->end_size = 3;
                smoke->emit_on_start = 25;
            }};
}

}  // namespace game
