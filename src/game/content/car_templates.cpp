#include "game/content/car_templates.h"

#include <set>

#include "engine/core/log.h"
#include "game/content/json_read.h"

namespace game {
namespace {

using json_read::Error;
using json_read::json;
namespace jr = json_read;

RimDesign read_rim(const json& obj, const std::string& where) {
    jr::require_object(obj, where);
    return {jr::text(obj, "name", where), jr::text(obj, "art", where), jr::text(obj, "spin", where)};
}

WheelArt read_wheels(const json& doc, const std::string& where) {
    const json& w = jr::object(doc, "wheels", where);
    const std::string at = where + ".wheels";
    WheelArt out;
    // The lower bound matters beyond this reader: build_wheel divides by art_radius, so it must
    // not be zero.
    out.art_radius = jr::number_in(w, "art_radius", 0.01f, 100, at);
    out.art_size = jr::number_in(w, "art_size", 0.01f, 100, at);
    out.tyre = jr::text(w, "tyre", at);
    const json& rims = jr::array(w, "rims", at);
    for (size_t i = 0; i < rims.size(); ++i)
        out.rims.push_back(read_rim(rims[i], at + ".rims[" + std::to_string(i) + "]"));
    // Has the same fields as a rim but is kept out of the rim list, so rim indices do not count
    // it.
    out.drag_tyre = read_rim(jr::object(w, "drag_tyre", at), at + ".drag_tyre");
    return out;
}

std::vector<DecalArt> read_decals(const json& doc, const std::string& where) {
    const json& list = jr::array(doc, "decals", where);
    std::vector<DecalArt> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + ".decals[" + std::to_string(i) + "]";
        jr::require_object(list[i], at);
        DecalArt d{jr::text(list[i], "name", at), jr::text(list[i], "art", at),
                   jr::vec2(list[i], "size", at)};
        // The size pair is read without a sign check, so zero and negative sizes are turned away
        // here.
        if (d.size.x <= 0 || d.size.y <= 0) throw Error(at + ": \"size\" must be positive");
        out.push_back(std::move(d));
    }
    return out;
}

PartSlot read_slot(const json& parts, std::string_view kind, const std::string& where) {
    const json& k = jr::object(parts, kind, where);
    const std::string at = where + "." + std::string(kind);
    PartSlot slot;
    slot.kind = std::string(kind);
    // Read before the alternatives because each of their sprites is given this order.
    slot.order = jr::integer(k, "order", at);
    const json& alts = jr::array(k, "alternatives", at);
    for (size_t i = 0; i < alts.size(); ++i) {
        const std::string a = at + ".alternatives[" + std::to_string(i) + "]";
        jr::require_object(alts[i], a);
        slot.alternatives.push_back({jr::text(alts[i], "name", a), jr::sprite(alts[i], a, slot.order)});
    }
    slot.hotspot = jr::box(k, "hotspot", at);
    return slot;
}

CarArt read_art(const json& car, const std::string& where) {
    const json& a = jr::object(car, "art", where);
    const std::string at = where + ".art";
    auto layer = [&](const char* name) { return jr::sprite(jr::object(a, name, at), at + "." + name); };
    // Filled by position, so the layers must stay in the order in which CarArt declares its
    // members.
    return {layer("body"), layer("glass"), layer("gloss"), layer("mask"), layer("shadow")};
}

CarTemplateData read_car(const json& car, const WheelArt& wheels, const std::vector<DecalArt>& decals,
                         const std::string& where_in) {
    jr::require_object(car, where_in);
    CarTemplateData c;
    c.name = jr::text(car, "name", where_in);
    const std::string where = where_in + " (" + c.name + ")";

    c.HP = jr::number_in(car, "HP", 1, 100000, where);
    c.MaxRPM = jr::integer_at_least(car, "MaxRPM", 1, where);
    c.DriveTrain = jr::number_in(car, "DriveTrain", 0, 1, where);
    c.Gears = jr::numbers(car, "Gears", where);
    for (size_t i = 0; i < c.Gears.size(); ++i) {
        if (c.Gears[i] <= 0 || (i > 0 && c.Gears[i] <= c.Gears[i - 1]))
            throw Error(where + ": \"Gears\" must be positive and ascending");
    }
    c.ShiftTime = jr::number_in(car, "ShiftTime", 0.01f, 10, where);

    c.price = jr::integer_at_least(car, "price", 0, where);
    c.min_lvl = jr::integer_at_least(car, "min_lvl", 0, where);
    c.pay_ads = jr::boolean(car, "pay_ads", where);
    c.total_ads = jr::integer_at_least(car, "total_ads", 0, where);
    if (c.pay_ads && c.total_ads < 1)
        throw Error(where + ": \"total_ads\" must be at least 1 when \"pay_ads\" is set");

    c.body_mass = jr::number_in(car, "body_mass", 0.001f, 1e6f, where);
    if (car.contains("curb_kg")) c.curb_kg = jr::number_in(car, "curb_kg", 100, 10000, where);
    c.body_box = jr::box(car, "body_box", where);
    c.wheel_radius = jr::number_in(car, "wheel_radius", 0.01f, 100, where);
    c.wheel_density = jr::number_in(car, "wheel_density", 0.001f, 1e6f, where);
    c.front_wheel = jr::vec2(car, "front_wheel", where);
    c.rear_wheel = jr::vec2(car, "rear_wheel", where);
    if (c.front_wheel.x <= c.rear_wheel.x)
        throw Error(where + ": \"front_wheel\" must lie ahead of \"rear_wheel\"");

    const json& s = jr::object(car, "suspension", where);
    const std::string sw = where + ".suspension";
    c.suspension = {jr::number_in(s, "frequency", 0.01f, 1000, sw),
                    jr::number_in(s, "damping_ratio", 0, 100, sw), jr::number(s, "lower_translation", sw),
                    jr::number(s, "upper_translation", sw)};
    if (c.suspension.lower_translation > c.suspension.upper_translation)
        throw Error(sw + ": \"lower_translation\" must not exceed \"upper_translation\"");
    const json& t = jr::object(car, "tyre_friction", where);
    c.front_tyre_friction = jr::number_in(t, "front", 0, 1000, where + ".tyre_friction");
    c.rear_tyre_friction = jr::number_in(t, "rear", 0, 1000, where + ".tyre_friction");
    c.exhaust = jr::vec2(car, "exhaust", where);

    c.body_color = jr::color(car, "body_color", where);
    c.BackFireColor = jr::color(car, "BackFireColor", where);
    c.NitrousColor = jr::color(car, "NitrousColor", where);

    const json& e = jr::object(car, "engine_sound", where);
    const std::string ew = where + ".engine_sound";
    c.engine_sound.cylinders = jr::integer_at_least(e, "cylinders", 1, ew);
    c.engine_sound.roughness = jr::number_in(e, "roughness", 0, 1, ew);
    c.engine_sound.brightness = jr::number_in(e, "brightness", 0, 1, ew);
    c.engine_sound.seed = static_cast<uint32_t>(jr::integer_at_least(e, "seed", 0, ew));

    c.art = read_art(car, where);
    const json& parts = jr::object(car, "parts", where);
    for (const auto& [key, value] : parts.items()) {
        if (!part_kind_from_name(key)) throw Error(where + ".parts: unknown part kind \"" + key + "\"");
    }
    for (int k = 0; k < kPartKindCount; ++k)
        c.parts[k] = read_slot(parts, kPartKindNames[k], where + ".parts");

    c.wheels = wheels;
    c.decals = decals;
    return c;
}

std::vector<CarTemplateData> read_roster(const json& doc, const std::string& source) {
    jr::require_object(doc, source);
    const WheelArt wheels = read_wheels(doc, source);
    const std::vector<DecalArt> decals = read_decals(doc, source);
    const json& cars = jr::array(doc, "cars", source);
    std::vector<CarTemplateData> out;
    std::set<std::string> names;
    for (size_t i = 0; i < cars.size(); ++i) {
        out.push_back(read_car(cars[i], wheels, decals, source + ": car " + std::to_string(i)));
        // The set refuses a name it already holds, which is how a duplicate shows. Names are
        // compared exactly, so a difference in case makes two cars.
        if (!names.insert(out.back().name).second)
            throw Error(source + ": car " + std::to_string(i) + ": the name \"" + out.back().name +
                        "\" is used twice");
    }
    return out;
}

// The single exit for failures: it logs the message first, because the next line moves the text
// into the result.
LoadResult<std::vector<CarTemplateData>> fail(std::string message) {
    engine::Log::write("content: " + message);
    return LoadResult<std::vector<CarTemplateData>>::failure(std::move(message));
}

}  // namespace

// An exact, case-sensitive search; an unknown name gives an empty result rather than an error, and
// the caller decides what that means.
std::optional<PartKind> part_kind_from_name(std::string_view name) {
    for (int k = 0; k < kPartKindCount; ++k)
        if (kPartKindNames[k] == name) return static_cast<PartKind>(k);
    return std::nullopt;
}

// The kind is used directly as an index, so it must be one of the real part kinds.
std::string_view part_kind_name(PartKind kind) {
    return kPartKindNames[static_cast<int>(kind)];
}

// Lists the art that the roster names, as bare ids without the extension. Repeats are kept, so art
// used in two places appears twice. Effect sprites such as the smoke puff are named in code and
// are not included.
std::vector<std::string> CarTemplateData::art_ids() const {
    std::vector<std::string> ids = {art.body.art,         art.glass.art,        art.gloss.art,
                                    art.mask.art,         art.shadow.art,       wheels.tyre,
                                    wheels.drag_tyre.art, wheels.drag_tyre.spin};
    for (const PartSlot& slot : parts)
        for (const PartAlternative& alt : slot.alternatives) ids.push_back(alt.sprite.art);
    for (const RimDesign& rim : wheels.rims) {
        ids.push_back(rim.art);
        ids.push_back(rim.spin);
    }
    for (const DecalArt& d : decals) ids.push_back(d.art);
    return ids;
}

LoadResult<std::vector<CarTemplateData>> parse_car_templates(std::string_view json_text,
                                                             std::string_view source) {
    const std::string src(source);
    std::string error;
    // Text that does not parse is reported through the error string, so the try block below is for
    // a document whose contents are wrong.
    const auto doc = json_read::parse(json_text, error);
    if (!doc) return fail(src + ": " + error);
    try {
        return LoadResult<std::vector<CarTemplateData>>::success(read_roster(*doc, src));
    } catch (const Error& e) {
        return fail(e.what());
    } catch (const nlohmann::json::exception& e) {
        // The library's own exceptions know nothing of the roster's location, so the source name
        // is put in front; Error messages already carry it.
        return fail(src + ": " + e.what());
    }
}

// A file that cannot be read ends here with the reader's own message. Otherwise the path becomes
// the source name at the start of later errors.
LoadResult<std::vector<CarTemplateData>> load_car_templates(const std::filesystem::path& path) {
    std::string error;
    const auto text = json_read::read_file(path, error);
    if (!text) return fail(error);
    return parse_car_templates(*text, path.string());
}

}  // namespace game
