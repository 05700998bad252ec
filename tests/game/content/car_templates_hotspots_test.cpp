// The garage's tappable part areas sit over the parts they name, on every car of the roster: each
// area lies over every alternative of its kind, its centre on their pictures and most of it covering them.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/content/car_templates.h"
#include "game/content/data_paths.h"

namespace {

float overlap(const game::BoxF& a, float x0, float y0, float x1, float y1) {
    const float w = std::min(a.x + a.w / 2, x1) - std::max(a.x - a.w / 2, x0);
    const float h = std::min(a.y + a.h / 2, y1) - std::max(a.y - a.h / 2, y0);
    return w > 0 && h > 0 ? w * h : 0;
}

TEST(CarHotspots, EachPartAreaCoversThePartItNames) {
    auto loaded = game::load_car_templates(game::data_path("cars.json"));
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    for (const game::CarTemplateData& car : *loaded) {
        ASSERT_EQ(car.parts.size(), 8u) << car.name;
        for (const game::PartSlot& slot : car.parts) {
            const game::BoxF& spot = slot.hotspot;
            // Every alternative shows under the area, and the area stays on the kind's pictures.
            float bx0 = 1e9f, by0 = 1e9f, bx1 = -1e9f, by1 = -1e9f;
            for (const game::PartAlternative& alt : slot.alternatives) {
                const game::SpriteArt& art = alt.sprite;
                const float x0 = art.pos.x - art.size.x / 2, x1 = art.pos.x + art.size.x / 2;
                const float y0 = art.pos.y - art.size.y / 2, y1 = art.pos.y + art.size.y / 2;
                EXPECT_GT(overlap(spot, x0, y0, x1, y1), 0.f)
                    << car.name << " " << slot.kind << ": off " << alt.name;
                bx0 = std::min(bx0, x0), by0 = std::min(by0, y0), bx1 = std::max(bx1, x1),
                by1 = std::max(by1, y1);
            }
            // Areas are padded for a finger, but their centre is on the part and most of them covers it.
            EXPECT_TRUE(spot.x > bx0 && spot.x < bx1 && spot.y > by0 && spot.y < by1)
                << car.name << " " << slot.kind;
            EXPECT_GE(overlap(spot, bx0, by0, bx1, by1), 0.5f * spot.w * spot.h)
                << car.name << " " << slot.kind;
        }
    }
}

}  // namespace
