// The shipped car roster and the car template loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "game/content/car_templates.h"
#include "game/content/data_paths.h"
#include "game/content/json_read.h"

namespace game {
namespace {

using nlohmann::json;

// Loads the roster once for the whole suite instead of once per test. The tests share it through
// cars(), which hands out a const reference so that no test can change what the next one sees. The
// reference is valid only between SetUpTestSuite and TearDownTestSuite, since cars_ is null
// outside them.
class ShippedRoster : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Log::set_echo(false);
        auto loaded = load_car_templates(data_path("cars.json"));
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        cars_ = new std::vector<CarTemplateData>(std::move(*loaded));
    }
    static void TearDownTestSuite() {
        delete cars_;
        cars_ = nullptr;
    }
    static const std::vector<CarTemplateData>& cars() { return *cars_; }
    static std::vector<CarTemplateData>* cars_;
};
std::vector<CarTemplateData>* ShippedRoster::cars_ = nullptr;

// The order of the file matters here: the first entry has to be the free car, and each later one
// must cost strictly more than the one before, so two equal prices fail.
TEST_F(ShippedRoster, PricesRiseAndTheFirstCarIsFreeAndOpensTheFirstMap) {
    ASSERT_GE(cars().size(), 8u);
    EXPECT_EQ(cars().front().price, 0);
    EXPECT_GE(cars().front().HP, 150) << "the first map's level 1 needs 140 and level 5 needs 150";
    for (size_t i = 1; i < cars().size(); ++i)
        EXPECT_GT(cars()[i].price, cars()[i - 1].price) << cars()[i].name << " breaks the ascending prices";
    // Accepts 425 to 475.
    EXPECT_NEAR(cars().back().HP, 450, 25) << "the strongest car stands near 450 before upgrades";
}

// Pins the car to its position as well as its name, so inserting or reordering cars ahead of it
// breaks this test.
TEST_F(ShippedRoster, TheAdvertCarIsSilviaAtIndexOneForFiveAdverts) {
    const CarTemplateData& ad_car = cars()[1];
    EXPECT_EQ(ad_car.name, "Silvia S15 Vertex");
    EXPECT_TRUE(ad_car.pay_ads);
    EXPECT_EQ(ad_car.total_ads, 5);
    EXPECT_GT(ad_car.price, 0);
}

TEST_F(ShippedRoster, DrivingValuesCoverEveryLayoutAndStayInRange) {
    std::set<float> layouts;
    std::set<std::string> names;
    for (const CarTemplateData& c : cars()) {
        SCOPED_TRACE(c.name);
        layouts.insert(c.DriveTrain);
        // insert reports false in second when the name is already in the set, which catches
        // duplicates.
        EXPECT_TRUE(names.insert(c.name).second);
        EXPECT_GE(c.Gears.size(), 4u);
        EXPECT_LE(c.Gears.size(), 6u);
        EXPECT_GE(c.MaxRPM, 6500);
        EXPECT_LE(c.MaxRPM, 9000);
        EXPECT_GT(c.body_mass, 0);
        EXPECT_GT(c.wheel_radius, 0);
        // The cars face towards positive x, so the front axle has the larger x.
        EXPECT_GT(c.front_wheel.x, c.rear_wheel.x);
        EXPECT_EQ(c.ShiftTime, 0.4f);
    }
    // Exact float comparison works because 0, 0.5 and 1 have exact binary forms. The sets must be
    // equal, so a layout that no car uses fails, and so does an extra value such as 0.3.
    EXPECT_EQ(layouts, (std::set<float>{0.0f, 0.5f, 1.0f})) << "front-, all- and rear-wheel drive";
}

TEST_F(ShippedRoster, EveryKindHasThreeAlternativesWithCarbonHoodAndBodyWing) {
    for (const CarTemplateData& c : cars()) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < kPartKindCount; ++k) {
            // The slots must stand in the order of kPartKindNames, because the loops here use the
            // same index for both.
            EXPECT_EQ(c.parts[k].kind, kPartKindNames[k]);
            EXPECT_GE(c.parts[k].alternatives.size(), 3u) << kPartKindNames[k];
        }
        // Looks for the word anywhere in an alternative's name, case included, so "Carbon" would
        // not count as "carbon".
        auto has = [&](PartKind kind, std::string_view word) {
            for (const PartAlternative& a : c.part(kind).alternatives)
                if (a.name.find(word) != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(has(PartKind::Hood, "carbon"));
        EXPECT_TRUE(has(PartKind::Wing, "body"));
        EXPECT_EQ(c.part(PartKind::Wing).order, 3) << "wings draw above the body";
        EXPECT_GE(c.wheels.rims.size(), 4u);
        EXPECT_GE(c.decals.size(), 12u);
    }
}

TEST_F(ShippedRoster, EveryArtIdNamesAnSvgFile) {
    for (const CarTemplateData& c : cars()) {
        for (const std::string& id : c.art_ids()) {
            const auto path = asset_path(id);
            EXPECT_TRUE(std::filesystem::is_regular_file(path)) << c.name << ": " << path;
        }
    }
}

// Boxes are held by centre and full size, so they overlap when twice the centre distance is below
// the summed sizes on both axes. Boxes 2 and 1 wide with centres 1.5 apart give 3 < 3, which is
// false: touching edges are no overlap.
bool overlaps(const BoxF& a, const BoxF& b) {
    return std::abs(a.x - b.x) * 2 < a.w + b.w && std::abs(a.y - b.y) * 2 < a.h + b.h;
}

// Compares each area with the stock picture, the first alternative, and then with the areas of
// later kinds only. Starting at k + 1 visits each pair once and keeps an area from being tested
// against itself.
TEST_F(ShippedRoster, HotSpotsSitOverTheirPartsAndNeverOverlap) {
    for (const CarTemplateData& c : cars()) {
        for (int k = 0; k < kPartKindCount; ++k) {
            const PartSlot& slot = c.parts[k];
            const SpriteArt& stock = slot.alternatives.front().sprite;
            const BoxF picture{stock.pos.x, stock.pos.y, stock.size.x, stock.size.y};
            EXPECT_TRUE(overlaps(slot.hotspot, picture)) << c.name << ": " << slot.kind;
            for (int j = k + 1; j < kPartKindCount; ++j)
                EXPECT_FALSE(overlaps(slot.hotspot, c.parts[j].hotspot))
                    << c.name << ": " << slot.kind << " and " << c.parts[j].kind;
        }
    }
}

// The body's drawing is as long as the collider it stands for (at most a bumper's lip, 0.4, longer, and
// short at neither end): the boom of two cars touching lands on the paint, not in the air before it.
TEST_F(ShippedRoster, EveryBodyIsDrawnAsLongAsItsCollider) {
    for (const CarTemplateData& c : cars()) {
        SCOPED_TRACE(c.name);
        const SpriteArt& body = c.art.body;
        const float drawn_front = body.pos.x + body.size.x / 2, drawn_rear = body.pos.x - body.size.x / 2;
        const float front = c.body_box.x + c.body_box.w / 2, rear = c.body_box.x - c.body_box.w / 2;
        // The length and the two ends are checked separately, since a body of the right length may
        // still sit off centre. With a collider 4 long, a drawing of 4.3 centred on it reaches
        // 0.15 past each end and passes; shifted forward by 0.1 it reaches 0.25 past the front and
        // fails.
        EXPECT_GE(body.size.x, c.body_box.w - 0.05f);
        EXPECT_LE(body.size.x, c.body_box.w + 0.4f);
        EXPECT_NEAR(drawn_front, front, 0.2f);
        EXPECT_NEAR(drawn_rear, rear, 0.2f);
    }
}

// ---- malformed input ---------------------------------------------------------------------------

json shipped_doc() {
    std::string error;
    auto text = json_read::read_file(data_path("cars.json"), error);
    return json::parse(*text);
}

// One way to spoil the shipped roster: damage edits the parsed document in place, and everything
// it leaves alone stays valid, so the error can be tied to that one edit.
struct BrokenRoster {
    const char* name;
    std::function<void(json&)> damage;
    const char* message;  // a fragment the error must contain
};

TEST(CarTemplateLoader, DamagedRostersGiveAnErrorNamingTheField) {
    engine::Log::set_echo(false);
    // Cars are counted from 0 in the messages, so the car at index 2 is reported as "car 2".
    const std::vector<BrokenRoster> cases = {
        {"missing power", [](json& d) { d["cars"][2].erase("HP"); }, "car 2 (Tempest RS): \"HP\" is missing"},
        {"power as text", [](json& d) { d["cars"][0]["HP"] = "fast"; }, "\"HP\" must be a number"},
        {"fractional price", [](json& d) { d["cars"][1]["price"] = 10.5; },
         "\"price\" must be a whole number"},
        {"drive layout out of range", [](json& d) { d["cars"][0]["DriveTrain"] = 2; },
         "\"DriveTrain\" must lie in"},
        {"gears not ascending",
         [](json& d) {
             // Two bare numbers in braces become a JSON array here, not an object; the second gear
             // is lower than the first.
             d["cars"][0]["Gears"] = {60, 50};
         },
         "ascending"},
        {"no gears", [](json& d) { d["cars"][0]["Gears"] = json::array(); }, "\"Gears\" must not be empty"},
        {"pay by adverts without a count", [](json& d) { d["cars"][1]["total_ads"] = 0; }, "\"total_ads\""},
        {"a part kind missing", [](json& d) { d["cars"][3]["parts"].erase("wing"); }, "\"wing\" is missing"},
        {"an unknown part kind",
         [](json& d) { d["cars"][3]["parts"]["roof"] = d["cars"][3]["parts"]["wing"]; },
         "unknown part kind \"roof\""},
        {"a kind without alternatives",
         [](json& d) { d["cars"][0]["parts"]["hood"]["alternatives"] = json::array(); }, "must not be empty"},
        {"a colour channel above 1",
         [](json& d) {
             d["cars"][0]["NitrousColor"] = {1.5, 0, 0, 1};
         },
         "[0, 1]"},
        {"a name used twice", [](json& d) { d["cars"][1]["name"] = d["cars"][0]["name"]; }, "used twice"},
        {"no rims", [](json& d) { d["wheels"]["rims"] = json::array(); }, "\"rims\" must not be empty"},
        {"cars not a list", [](json& d) { d["cars"] = json::object(); }, "\"cars\" must be an array"},
        {"the whole file a list", [](json& d) { d = json::array(); }, "must be an object"},
    };
    for (const BrokenRoster& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsed afresh for each case, so the damage of one never reaches the next.
        json doc = shipped_doc();
        c.damage(doc);
        // Taken before the parse, so that since() returns only the lines this parse wrote,
        // whatever earlier cases logged.
        const uint64_t before = engine::Log::sequence();
        const auto result = parse_car_templates(doc.dump(), "cars.json");
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        const auto lines = engine::Log::since(before, nullptr);
        // A single fault must be logged once, with the same text the caller receives behind the
        // "content: " prefix.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "content: " + result.error);
    }
}

TEST(CarTemplateLoader, UnreadableTextGivesAnError) {
    engine::Log::set_echo(false);
    for (const char* text : {"", "   ", "{", "{\"cars\": [", "not json", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        const auto result = parse_car_templates(text, "cars.json");
        ASSERT_FALSE(result.ok());
        // rfind with position 0 can match only at the start, so this asks that the error begin
        // with the source name. The wording after it is left open.
        EXPECT_EQ(result.error.rfind("cars.json: ", 0), 0u) << result.error;
    }
    // Goes through the file loader instead of the parser, so the error must name the path that
    // could not be opened.
    const auto missing = load_car_templates("/nonexistent/cars.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("cannot open /nonexistent/cars.json"), std::string::npos);
}

TEST(CarTemplateLoader, PartKindNamesRoundTrip) {
    for (int k = 0; k < kPartKindCount; ++k) {
        const auto kind = part_kind_from_name(kPartKindNames[k]);
        ASSERT_TRUE(kind);
        EXPECT_EQ(part_kind_name(*kind), kPartKindNames[k]);
    }
    // Unknown names give an empty result, and the lookup is case-sensitive: "Hood" is refused.
    EXPECT_FALSE(part_kind_from_name("roof"));
    EXPECT_FALSE(part_kind_from_name("Hood"));
}

}  // namespace
}  // namespace game
