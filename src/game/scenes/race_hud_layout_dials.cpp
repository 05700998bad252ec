// The three dials at the bottom centre. Their marks sit at the same angles the controller turns the
// needles to: revs at 114 - 160 x pitch (pitch 1 is 7000 rpm), speed at 126 - speed / 1.3, boost at
// 114 - 120 x boost, in degrees counter-clockwise from straight up.
#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "game/car/drivetrain_constants.h"
#include "game/race/race_hud.h"
#include "game/race/race_hud_widgets.h"
#include "game/scenes/race_hud_layout_parts.h"

namespace game::race_hud_layout {
namespace {

using engine::GameObject;
using engine::Vec2;
using namespace race_hud_widgets;

constexpr engine::Color kFace = with_alpha(kPanel, 1);  // opaque: the plate hides what turns under it

float rev_angle(float pitch) {
    return 114.f - 160.f * pitch;
}
float speed_angle(float kmh) {
    return 126.f - kmh / 1.3f;
}
float boost_angle(float boost) {
    return 114.f - 120.f * boost;
}

DialArc* add_arc(GameObject* parent, const std::string& name, float from, float to, float inner, float outer,
                 engine::Color color) {
    GameObject* obj = stretched(parent, name);
    auto* arc = obj->add_component<DialArc>();
    arc->from_degrees = from;
    arc->to_degrees = to;
    arc->inner_radius = inner;
    arc->outer_radius = outer;
    arc->color = color;
    return arc;
}

// The scale line runs this far inside the rim; ticks stand on it, inward.
constexpr float kScaleInset = 20;

// A dial face centred at `centre` of the gauges strip: the disc and the scale line.
GameObject* add_face(GameObject* gauges, const std::string& name, Vec2 centre, float radius, float from,
                     float to) {
    GameObject* dial = centred(gauges, name, centre, {2 * radius, 2 * radius});
    add_arc(dial, "Face", 0, 360, 0, radius, kFace);
    add_arc(dial, "Scale", from, to, radius - kScaleInset - 3, radius - kScaleInset, {1, 1, 1, 0.85f});
    return dial;
}

void add_rim(GameObject* dial, float radius) {
    engine::Image* rim = fill(stretched(dial, "Rim"), kEdge, radius);
    rim->outline_width = 5;
    rim->raycast_target = false;
}

void add_ticks(GameObject* dial, float radius, int count, float (*angle_of)(int), int major_every) {
    GameObject* ticks = stretched(dial, "Ticks");
    const float major_length = radius * 0.13f, minor_length = radius * 0.07f;
    for (int i = 0; i <= count; ++i) {
        const bool major = i % major_every == 0;
        const float a = angle_of(i);
        const float half = (major ? 3.2f : 1.8f) / radius * engine::kRadToDeg / 2;  // 3.2 or 1.8 units wide
        const float outer = radius - kScaleInset + 1;
        add_arc(ticks, "Tick " + std::to_string(i), a - half, a + half,
                outer - (major ? major_length : minor_length), outer, major ? kText : kMuted);
    }
}

void add_number(GameObject* dial, float radius, float at_radius, float degrees, const std::string& text,
                float size) {
    const Vec2 p = on_dial({radius, radius}, at_radius, degrees);
    label(centred(dial, "Mark " + text, p, {90, size + 8}), text, size);
}

engine::RectTransform* add_needle(GameObject* dial, const std::string& name, float radius, float rest_degrees,
                                  float width) {
    GameObject* obj = stretched(dial, name);
    auto* needle = obj->add_component<DialNeedle>();
    needle->length = radius - kScaleInset - 6;
    needle->base_width = width;
    needle->tip_width = width / 3;
    needle->hub_radius = width;
    needle->color = kCyan;
    needle->hub_color = kEdge;
    auto* rt = obj->get_component<engine::RectTransform>();
    rt->set_rotation(rest_degrees);
    return rt;
}

void add_caption(GameObject* dial, float radius, float below_centre, const std::string& text) {
    label(centred(dial, "Caption", {radius, radius + below_centre}, {220, 32}), text, kSmall - 4,
          engine::TextAnchor::MiddleCenter, kMuted);
}

void build_rev_dial(GameObject* gauges, race_hud& hud, Vec2 centre, float r) {
    const float end = 1.425f;  // the dial reads up to about 10,000 rpm
    GameObject* dial = add_face(gauges, "RevDial", centre, r, rev_angle(0), rev_angle(end));
    add_ticks(
        dial, r, 20, [](int i) { return rev_angle(static_cast<float>(i) / 14.f); }, 2);

    // The shift zones, drawn for a 7000 rpm redline and turned by the controller for the car's own:
    // amber from 90 % of the ceiling (the hint) with the perfect window marked green inside it, red
    // from the late mark on. The red runs on under the plate so a turned overlay never leaves a gap.
    GameObject* mask = stretched(dial, "rpmMask");
    const float band_outer = r - kScaleInset + 2, band_inner = band_outer - 0.12f * r;
    using drivetrain::kPerfectShiftFrom, drivetrain::kPerfectShiftTo, drivetrain::kShiftHintShare;
    add_arc(mask, "Amber", rev_angle(kShiftHintShare), rev_angle(kPerfectShiftTo), band_inner, band_outer,
            kWarning);
    add_arc(mask, "Perfect", rev_angle(kPerfectShiftFrom), rev_angle(kPerfectShiftTo), band_inner - 7,
            band_inner, kSuccess);
    add_arc(mask, "Red", rev_angle(kPerfectShiftTo), rev_angle(1.8f), band_inner, band_outer, kDanger);
    hud.rpmMask = mask->get_component<engine::RectTransform>();

    // The plate closes the bottom of the dial between its two ends.
    const float sweep = rev_angle(0) - rev_angle(end);
    add_arc(dial, "Plate", rev_angle(end), rev_angle(end) - (360 - sweep), 0, r - 4, kFace);
    add_rim(dial, r);
    for (int k = 0; k <= 10; ++k)
        add_number(dial, r, r - 0.36f * r, rev_angle(static_cast<float>(k) / 7.f), std::to_string(k), 28);
    add_caption(dial, r, 0.24f * r, "RPM x1000");
    hud.rpm_pointer = add_needle(dial, "rpm_pointer", r, rev_angle(0), 14);
}

void build_speed_dial(GameObject* gauges, race_hud& hud, Vec2 centre, float r) {
    GameObject* dial = add_face(gauges, "SpeedDial", centre, r, speed_angle(0), speed_angle(320));
    add_ticks(
        dial, r, 16, [](int i) { return speed_angle(20.f * static_cast<float>(i)); }, 2);
    add_rim(dial, r);
    for (int v = 0; v <= 320; v += 80)
        add_number(dial, r, r - 0.42f * r, speed_angle(static_cast<float>(v)), std::to_string(v), 22);
    add_caption(dial, r, 0.3f * r, "KM/H");
    hud.speed_pointer = add_needle(dial, "speed_pointer", r, speed_angle(0), 11);
}

void build_boost_dial(GameObject* gauges, race_hud& hud, Vec2 centre, float r) {
    GameObject* dial = add_face(gauges, "BoostDial", centre, r, boost_angle(0), boost_angle(2));
    add_ticks(
        dial, r, 8, [](int i) { return boost_angle(0.25f * static_cast<float>(i)); }, 2);
    add_rim(dial, r);
    const char* marks[] = {"0", "0.5", "1", "1.5", "2"};
    for (int i = 0; i < 5; ++i)
        add_number(dial, r, r - 0.45f * r, boost_angle(0.5f * static_cast<float>(i)), marks[i], 20);
    add_caption(dial, r, 0.6f * r, "BOOST");
    hud.boost_pointer = add_needle(dial, "boost_pointer", r, boost_angle(0), 10);
}

// The gear in a small box at the rev dial's upper left, over the gap between it and the speed dial:
// "N" on the line, then the gear number. DejaVu's digits share one width, so a shift never moves it.
void build_gear_box(GameObject* gauges, race_hud& hud) {
    GameObject* box = centred(gauges, "GearBox", {282, 58}, {88, 88});
    engine::Image* plate = fill(box, kFace, 16);
    plate->raycast_target = false;
    engine::Image* edge = fill(stretched(box, "Edge"), kCyan, 16);
    edge->outline_width = 3;
    edge->raycast_target = false;
    label(centred(box, "GearCaption", {44, 14}, {88, 20}), "GEAR", kSmall - 10,
          engine::TextAnchor::MiddleCenter, kMuted);
    hud.GearText = label(centred(box, "GearText", {44, 56}, {88, 54}), "N", 46);
}

}  // namespace

void build_gauges(GameObject* canvas, race_hud& hud) {
    // A strip 1000 x 300 on the bottom edge, under the road: speed, revs (largest, in the middle),
    // boost. The dials' bottoms, the plates between their scale ends, run off the screen's edge.
    GameObject* gauges = pinned(canvas, "Gauges", {0.5f, 1}, {0, 0}, {1000, 300});
    build_speed_dial(gauges, hud, {130, 205}, 140);
    build_rev_dial(gauges, hud, {500, 210}, 200);
    build_boost_dial(gauges, hud, {850, 200}, 120);  // high enough for its caption below the 2
    build_gear_box(gauges, hud);
}

}  // namespace game::race_hud_layout
