#pragma once
// The car roster as stored in data/cars.json: every value a car template carries (driving values, prices,
// body and wheel geometry, colours, engine voice) and its art (body layers, part alternatives per kind,
// rims, decals, tappable part areas). Positions are car-local world units: origin at the car's root object,
// x toward the front, y up.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/content_types.h"

namespace game {

/// The eight body part kinds, in the order of the car's lists.
enum class PartKind { FrontBumper, RearBumper, Sideskirt, Hood, Trunk, Wing, HeadLight, TailLight };
inline constexpr int kPartKindCount = 8;
/// The kind names: also the hot-spot object names under "parts" and the middle of the part progress keys.
inline constexpr std::array<std::string_view, kPartKindCount> kPartKindNames = {
    "front bumper", "rear bumper", "sideskirt", "hood", "trunk", "wing", "head light", "tail light"};
std::optional<PartKind> part_kind_from_name(std::string_view name);
std::string_view part_kind_name(PartKind kind);

/// One alternative of a part kind: its object name (shown in the garage; "carbon" in a hood's name keeps
/// its own colour, "body" in a wing's name takes the paint) and its picture on the car.
struct PartAlternative {
    std::string name;
    SpriteArt sprite;  ///< sprite.order is the kind's drawing order
};

/// All alternatives of one kind, and the tappable box over the part (car-local centre and size).
struct PartSlot {
    std::string kind;
    int order = 1;
    std::vector<PartAlternative> alternatives;
    BoxF hotspot;
};

/// A rim design (or the drag tyre): `art` is the wheel picture, `spin` its blurred overlay shown while the
/// wheel spins fast. Wheel pictures are centred on the axle.
struct RimDesign {
    std::string name;
    std::string art;
    std::string spin;
};

/// The wheel set every car shares. Each picture is `art_size` units square, drawn for a tyre of radius
/// `art_radius`: a car scales it by wheel_radius / art_radius.
struct WheelArt {
    float art_radius = 0.75f;
    float art_size = 1.52f;
    std::string tyre;
    std::vector<RimDesign> rims;
    RimDesign drag_tyre;
};

struct DecalArt {
    std::string name;
    std::string art;
    Vec2f size;  ///< at sticker scale 1, in units
};

/// Wheel joint settings (Box2D wheel joint: spring frequency in Hz, damping ratio, translation limits in
/// units).
struct Suspension {
    float frequency = 4;
    float damping_ratio = 0.7f;
    float lower_translation = -0.25f;
    float upper_translation = 0.1f;
};

/// The engine's voice for the sound synthesizer (same fields as its EngineCharacter).
struct EngineSoundCharacter {
    int cylinders = 4;        ///< sets the firing frequency at 7000 rpm
    float roughness = 0.3f;   ///< 0 smooth .. 1 lumpy
    float brightness = 0.5f;  ///< 0 dark .. 1 raspy
    uint32_t seed = 1;
};

/// The body layers of a car. Drawing orders: shadow -5, glass -4, wheels -3..-1, body 0, parts 1, lights 2,
/// wing 3, gloss 4. `mask` is the body silhouette that clips decals; `shadow` is the shadow and underglow
/// picture (white, tinted by the neon colour), placed at the car's ground line.
struct CarArt {
    SpriteArt body;
    SpriteArt glass;
    SpriteArt gloss;
    SpriteArt mask;
    SpriteArt shadow;
};

struct CarTemplateData {
    std::string name;  ///< the car's object name and the prefix of its progress keys

    // Driving values.
    float HP = 0;              ///< factory engine power
    int MaxRPM = 7000;         ///< rev limit
    float DriveTrain = 1;      ///< rear share of engine torque: 1 rear, 0.5 all, 0 front-wheel drive
    std::vector<float> Gears;  ///< top speed of each gear, ascending ("km/h", the race's Speed units)
    float ShiftTime = 0.4f;    ///< seconds; replaced by the stored clutch stage

    // Roster values.
    int price = 0;
    int min_lvl = 1;
    bool pay_ads = false;
    int total_ads = 0;

    // Physics (units, kg-like Box2D masses).
    float body_mass = 60;
    /// The road car's curb mass the quarter-mile time is held against (kg; 0 when not stated). Nothing
    /// in the physics reads it: the Box2D body keeps body_mass.
    float curb_kg = 0;
    BoxF body_box;  ///< the chassis collider, car-local
    float wheel_radius = 0.75f;
    float wheel_density = 6;
    Vec2f front_wheel;  ///< wheel centres = joint anchors, car-local
    Vec2f rear_wheel;
    Suspension suspension;
    float front_tyre_friction = 13;  ///< the template's tyre materials (the tyre stage sets them later)
    float rear_tyre_friction = 5;
    Vec2f exhaust;  ///< where the backfire and nitrous flame come out, car-local

    // Colours.
    ColorF body_color;  ///< the model's showroom colour (a player's car starts white)
    ColorF BackFireColor;
    ColorF NitrousColor;

    EngineSoundCharacter engine_sound;
    CarArt art;
    std::array<PartSlot, kPartKindCount> parts;  ///< indexed by PartKind
    WheelArt wheels;                             ///< the shared wheel set
    std::vector<DecalArt> decals;                ///< the shared decal list; index = decal identity

    const PartSlot& part(PartKind kind) const { return parts[static_cast<int>(kind)]; }
    /// Every art id this car uses (body layers, parts, wheels, decals), for preloading and checks.
    std::vector<std::string> art_ids() const;
};

/// Reads data/cars.json (or another file of that format). Never throws: a missing file, malformed JSON or a
/// missing or mistyped field gives an error naming the file, the car and the field, also written to the log.
LoadResult<std::vector<CarTemplateData>> load_car_templates(const std::filesystem::path& path);
/// The same from JSON text; `source` names it in messages.
LoadResult<std::vector<CarTemplateData>> parse_car_templates(std::string_view json_text,
                                                             std::string_view source);

}  // namespace game
