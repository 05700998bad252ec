// Assembling a car from its template and the stored tuning, or at random for computer cars.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/car/car_test_support.h"

namespace {

using testing_support::roster;
using testing_support::Strip;

// Checks how a car is put together from its roster template, the saved tuning and, for computer
// cars, random draws. The usual path is to build a Strip, write keys made of the car's name plus a
// suffix into the shared store, spawn the car and step twice so that its start-up reads them. The
// finished car, the store and the log are then inspected. Keys, random seeds and the random_car
// flag must be set before those steps, because the assembly happens within them.
game::ProgressStore& store() {
    return game::ProgressStore::instance();
}

// A null transform counts as not shown, so a check that something is hidden also passes when the
// child does not exist.
bool shown(const engine::Transform* t) {
    return t && t->game_object().active_self();
}

TEST(CarAssembly, ABrandNewCarRunsOnItsTemplateAndStoresItsDefaults) {
    Strip strip;
    const auto& tmpl = roster()[0];
    game::car* c = strip.spawn(0);
    strip.steps(2);
    EXPECT_EQ(c->game_object().name(), tmpl.name);
    EXPECT_FLOAT_EQ(c->HP, tmpl.HP);
    EXPECT_FLOAT_EQ(c->FactoryHP, tmpl.HP);
    EXPECT_FLOAT_EQ(c->ShiftTime, 0.4f);
    EXPECT_EQ(c->bar, 0);
    EXPECT_EQ(c->nitroPower, 0);
    EXPECT_FLOAT_EQ(c->nitroAmount, 3);
    EXPECT_FLOAT_EQ(c->f_tire->friction(), 13);
    EXPECT_FLOAT_EQ(c->r_tire->friction(), 5);
    EXPECT_EQ(c->rims, 0);
    EXPECT_FALSE(c->DragTires);
    EXPECT_EQ(c->transform().find("mask/decals")->child_count(), 0);
    // White leaves the sprite's own colours untinted, which is the look of a car without saved
    // paint.
    EXPECT_EQ(c->body_sprite->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(c->Shadow->get_component<engine::SpriteRenderer>()->color, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(store().GetInt(tmpl.name + "NewColor"), 1);
    EXPECT_EQ(store().GetInt(tmpl.name + "MaxRPM"), tmpl.MaxRPM);
    EXPECT_EQ(c->MaxRPM, tmpl.MaxRPM);
    // Each gear's ratio is stored as 400 / (2.6 x top speed), and the gear then tops out 1.4 % higher.
    for (size_t i = 0; i < tmpl.Gears.size(); ++i) {
        // Keys count gears from 1 and the list from 0. For a top speed of 100 the stored ratio is
        // 400 / 260 = 1.538, and reading it back as 0.39 / ratio x 400 gives 101.4, hence the
        // factor 1.014.
        const float ratio = store().GetFloat(tmpl.name + "Gear" + std::to_string(i + 1) + "Ratio");
        EXPECT_NEAR(ratio, 400 / (tmpl.Gears[i] * 2.6f), 1e-5);
        EXPECT_NEAR(c->Gears[i], tmpl.Gears[i] * 1.014f, 1e-3);
    }
    // The shadow is detached and lies on the road line.
    EXPECT_EQ(c->Shadow->parent(), nullptr);
    EXPECT_FLOAT_EQ(c->Shadow->transform().position().y, strip.ground->transform().position().y);
    for (const char* kind : {"front bumper", "hood", "wing", "tail light"})
        EXPECT_EQ(store().GetInt(tmpl.name + kind), 0) << kind;
}

TEST(CarAssembly, StagesAllAtFiveGiveTheFullBonus) {
    Strip strip;
    const std::string name = roster()[0].name;
    for (const char* stage : {"AirStage", "ExhaustStage", "ECUStage", "IntakeStage", "HeadStage",
                              "PistonsStage", "TurboStage", "CamshaftsStage", "ClutchStage", "NitrousStage"})
        store().SetInt(name + stage, 5);
    // The mark is taken before the spawn because the power line is written during assembly.
    const uint64_t log_start = engine::Log::sequence();
    game::car* c = strip.spawn(0);
    strip.steps(2);
    // The turbo gives 45 a stage, so 225 of the 335 comes from it and the remaining 110 from the
    // other stages.
    EXPECT_FLOAT_EQ(c->HP, roster()[0].HP + 335);
    // Each clutch stage takes 1/40 s off the 0.4 s shift: 0.4 - 5 / 40 = 0.275.
    EXPECT_FLOAT_EQ(c->ShiftTime, 0.275f);
    EXPECT_FLOAT_EQ(c->bar, 2);
    EXPECT_EQ(c->nitroPower, 100);
    bool logged = false;
    for (const auto& line : engine::Log::since(log_start, nullptr))
        logged |= line == "HP " + std::to_string(static_cast<int>(roster()[0].HP) + 335);
    EXPECT_TRUE(logged);
}

TEST(CarAssembly, TyreStageFourFitsDragTyresOnTheDrivenWheels) {
    // Roster cars with each drive layout: 1 rear, 0.5 all, 0 front.
    auto first_with = [](float drive) {
        // Exact comparison works because 1, 0.5 and 0 have exact float values. When no car
        // matches, index 0 is returned, and the assertion in the loop below catches that.
        for (size_t i = 0; i < roster().size(); ++i)
            if (roster()[i].DriveTrain == drive) return i;
        return size_t{0};
    };
    struct Case {
        int stage;
        float drive;
        bool drag, front_drag, rear_drag;
        float front_friction;
    };
    // Front friction starts at 13 and gains 2.4 a stage: 13 + 3 x 2.4 = 20.2 and 13 + 4 x 2.4 =
    // 22.6. It rises on the front wheel whichever axle is driven, whereas the drag tyre appears
    // only on driven wheels.
    for (Case k : {Case{3, 1, false, false, false, 20.2f}, Case{4, 1, true, false, true, 22.6f},
                   Case{4, 0.5f, true, true, true, 22.6f}, Case{4, 0, true, true, false, 22.6f}}) {
        Strip strip;
        const size_t index = first_with(k.drive);
        ASSERT_EQ(roster()[index].DriveTrain, k.drive);
        store().SetInt(roster()[index].name + "TiresStage", k.stage);
        // Rim design 2 is chosen so that the test can see the selected rim disappear where a drag
        // tyre replaces it and stay where none is fitted.
        store().SetInt(roster()[index].name + "Rims", 2);
        game::car* c = strip.spawn(index);
        strip.steps(2);
        EXPECT_NEAR(c->f_tire->friction(), k.front_friction, 1e-4);
        EXPECT_EQ(c->DragTires, k.drag) << "stage " << k.stage;
        // A wheel's children are its rim designs in order, followed by the drag tyre as the last
        // child.
        const int last = c->F->transform().child_count() - 1;
        EXPECT_EQ(shown(c->F->transform().child(last)), k.front_drag) << "drive " << k.drive;
        EXPECT_EQ(shown(c->R->transform().child(last)), k.rear_drag) << "drive " << k.drive;
        EXPECT_EQ(shown(c->F->transform().child(2)), !k.front_drag) << "drive " << k.drive;
        EXPECT_EQ(shown(c->R->transform().child(2)), !k.rear_drag) << "drive " << k.drive;
        // The selected rim and the drag tyre were checked above; the remaining designs must stay
        // hidden in each case.
        for (int i = 0; i < last; ++i) {
            if (i == 2) continue;
            EXPECT_FALSE(shown(c->F->transform().child(i)));
        }
    }
}

TEST(CarAssembly, StoredLooksAreAppliedAndABlackBodyStaysBlack) {
    Strip strip;
    const std::string name = roster()[0].name;
    // With this flag set, the three zeros below count as a chosen colour and give a black body.
    // Without saved paint the car would come out white.
    store().SetInt(name + "NewColor", 1);
    store().SetFloat(name + "BodyColorR", 0);
    store().SetFloat(name + "BodyColorG", 0);
    store().SetFloat(name + "BodyColorB", 0);
    // Only the blue part of the neon is stored. Red and green read as 0, and the shadow takes the
    // result, pure blue at full opacity.
    store().SetFloat(name + "NeonColorB", 1);
    store().SetInt(name + "hood", 2);
    store().SetInt(name + "Decal3", 1);
    store().SetFloat(name + "Decal3PosX", 1.5f);
    store().SetFloat(name + "Decal3Scale", 1.63f);
    store().SetFloat(name + "Decal3Rotate", 30);
    game::car* c = strip.spawn(0);
    strip.steps(2);
    EXPECT_EQ(c->body_sprite->color, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(c->Shadow->get_component<engine::SpriteRenderer>()->color, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(c->hood, 2);
    EXPECT_TRUE(c->hoods[2]->active_self());
    EXPECT_FALSE(c->hoods[0]->active_self());
    // The carbon hood keeps its own colour; the first wing takes the paint.
    for (auto& h : c->hoods) {
        auto* s = h->get_component<engine::SpriteRenderer>();
        // The part's object name decides: one containing "carbon" stays white, that is untinted,
        // and the others take the body colour.
        if (h->name().find("carbon") != std::string::npos)
            EXPECT_EQ(s->color, (engine::Color{1, 1, 1, 1}));
        else
            EXPECT_EQ(s->color, (engine::Color{0, 0, 0, 1}));
    }
    EXPECT_EQ(c->wings[0]->get_component<engine::SpriteRenderer>()->color, (engine::Color{0, 0, 0, 1}));
    // A decal's number in its key is also the name of its object under the layer, so Decal3 is
    // found as "3".
    engine::Transform* sticker = c->transform().find("mask/decals/3");
    ASSERT_NE(sticker, nullptr);
    EXPECT_FLOAT_EQ(sticker->local_position().x, 1.5f);
    EXPECT_FLOAT_EQ(sticker->local_scale().x, 1.63f);
    EXPECT_FLOAT_EQ(sticker->local_rotation(), 30);
}

TEST(CarAssembly, BadStoredIndicesAreFittedAsZeroAndLoggedAndBadRatiosAreReset) {
    Strip strip;
    const std::string name = roster()[0].name;
    store().SetInt(name + "wing", 99);
    store().SetInt(name + "head light", -4);
    store().SetInt(name + "Rims", 42);
    // A gear's top speed is found by dividing by its ratio, so zero would give no usable speed and
    // a negative one a negative speed. Both are replaced by the template's default.
    store().SetFloat(name + "Gear1Ratio", -3);
    store().SetFloat(name + "Gear2Ratio", 0);
    store().SetInt(name + "Decal9999", 1);  // beyond the decal list: never read
    const uint64_t log_start = engine::Log::sequence();
    game::car* c = strip.spawn(0);
    strip.steps(2);
    EXPECT_EQ(c->wing, 0);
    EXPECT_TRUE(c->wings[0]->active_self());
    EXPECT_EQ(c->headlight, 0);
    EXPECT_TRUE(shown(c->F->transform().child(0)));
    EXPECT_NEAR(c->Gears[0], roster()[0].Gears[0] * 1.014f, 1e-3);
    EXPECT_NEAR(c->Gears[1], roster()[0].Gears[1] * 1.014f, 1e-3);
    // The repaired ratio is also written back, so the store no longer holds the -3.
    EXPECT_GT(store().GetFloat(name + "Gear1Ratio"), 0);
    int complaints = 0;
    for (const auto& line : engine::Log::since(log_start, nullptr))
        complaints += line.find("fitting 0") != std::string::npos;
    // One complaint each for the wing, the head light and the rims. The two bad ratios are reset
    // without this message, so the count is exact.
    EXPECT_EQ(complaints, 3);
}

// An edited save is outside input: every tuning value reads as the nearest one the garage could have set.
TEST(CarAssembly, StoredTuningIsReadWithinTheGarageRanges) {
    struct Case {
        const char* what;
        const char* key;  // after the car's name
        float stored;     // set as a float for ratios, as an int otherwise
        std::function<void(const game::car&)> check;
    };
    // The limits show in the expected values. Ratios are held to 0.4 to 4, which gives tops of 390
    // and 39, the rev limit to 4000 to 10000, and stages to 0 to 5. The tiny ratio is positive, so
    // it is raised to the limit and not reset to the default.
    const std::vector<Case> cases = {
        {"a tiny ratio", "Gear1Ratio", 1e-30f,
         [](const game::car& c) { EXPECT_NEAR(c.Gears[0], 0.39f / 0.4f * 400.f, 1e-2); }},
        {"a huge ratio", "Gear2Ratio", 1e30f,
         [](const game::car& c) { EXPECT_NEAR(c.Gears[1], 0.39f / 4.f * 400.f, 1e-3); }},
        {"a rev limit far above", "MaxRPM", 999999, [](const game::car& c) { EXPECT_EQ(c.MaxRPM, 10000); }},
        {"a rev limit below", "MaxRPM", 100, [](const game::car& c) { EXPECT_EQ(c.MaxRPM, 4000); }},
        {"a turbo stage of 999", "TurboStage", 999,
         [](const game::car& c) { EXPECT_FLOAT_EQ(c.HP, c.FactoryHP + 45 * 5); }},
        {"a negative stage", "ECUStage", -40, [](const game::car& c) { EXPECT_FLOAT_EQ(c.HP, c.FactoryHP); }},
        {"a clutch stage of 999", "ClutchStage", 999,
         [](const game::car& c) { EXPECT_FLOAT_EQ(c.ShiftTime, 0.4f - 5 / 40.f); }},
        {"a nitrous stage of 999", "NitrousStage", 999,
         [](const game::car& c) { EXPECT_EQ(c.nitroPower, 100); }},
        {"a tyre stage of 999", "TiresStage", 999,
         [](const game::car& c) { EXPECT_FLOAT_EQ(c.r_tire->friction(), 5 + 5); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Strip strip;
        const std::string key = roster()[0].name + k.key;
        // The value must be stored with the type the car reads it by, and the key's ending tells
        // which one that is.
        if (std::string(k.key).ends_with("Ratio"))
            store().SetFloat(key, k.stored);
        else
            store().SetInt(key, static_cast<int>(k.stored));
        const uint64_t log_start = engine::Log::sequence();
        game::car* c = strip.spawn(0);
        strip.steps(2);
        k.check(*c);
        bool logged = false;
        for (const auto& line : engine::Log::since(log_start, nullptr))
            logged = logged || line.find("is outside") != std::string::npos;
        // The tyre stage is judged by its friction alone; for the other keys a log line about the
        // range is required as well.
        EXPECT_TRUE(logged || std::string(k.key) == "TiresStage");
        // Several cases use the same car and two share the rev limit key, so the value is removed
        // before it can affect the next one.
        store().DeleteKey(key);
    }
}

TEST(CarAssembly, ComputerCarsWriteNoKeyAndDressWithinTheirLists) {
    std::vector<int> sticker_counts;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Strip strip;
        // A fixed seed before the spawns makes the random dressing repeatable, so a failure can be
        // reproduced from its seed.
        engine::Random::seed(seed);
        // The player's car is needed as well: the computer car's player link is compared with the
        // car tagged "Player", and its keys serve as the contrast in the store checks below.
        strip.spawn(0);
        game::car* bot = strip.spawn(3, true, 4);
        strip.steps(2);
        EXPECT_EQ(bot->game_object().tag(), "bot");
        EXPECT_EQ(bot->game_object().layer(), 9);
        EXPECT_EQ(bot->F->game_object().layer(), 9);
        EXPECT_EQ(bot->player.get(), engine::find_with_tag("Player")->get_component<game::car>());
        for (auto* list : {&bot->f_bumpers, &bot->hoods, &bot->wings, &bot->taillights}) {
            int active = 0;
            for (auto& o : *list) active += o->active_self();
            // One part per list: zero would leave a gap on the body, and two would be drawn over
            // each other.
            EXPECT_EQ(active, 1);
        }
        // The last child is the drag tyre and not a rim, so it is left out of the count.
        const int rim_designs = bot->F->transform().child_count() - 1;
        EXPECT_GE(bot->rims, 0);
        EXPECT_LT(bot->rims, rim_designs);
        for (size_t i = 0; i < bot->Gears.size(); ++i) {
            // Each gear is shifted by a random amount from the template: a top of 60 may end up
            // between 45 and 74.
            const float offset = bot->Gears[i] - roster()[3].Gears[i];
            EXPECT_GE(offset, -15);
            EXPECT_LE(offset, 14);
        }
        sticker_counts.push_back(bot->transform().find("mask/decals")->child_count());
        EXPECT_LE(sticker_counts.back(), 9);
        // Only the player's car stored anything.
        EXPECT_FALSE(store().HasKey(bot->game_object().name() + "MaxRPM"));
        EXPECT_FALSE(store().HasKey(bot->game_object().name() + "NewColor"));
        EXPECT_TRUE(store().HasKey(roster()[0].name + "MaxRPM"));
    }
    // Differing lowest and highest counts over the twelve seeds show that the number of stickers
    // is really drawn and not fixed.
    EXPECT_NE(*std::min_element(sticker_counts.begin(), sticker_counts.end()),
              *std::max_element(sticker_counts.begin(), sticker_counts.end()));
}

TEST(CarAssembly, RandomCarModeDrawsUpToNineteenStickersAndPlacesNoStoredDecals) {
    int most = 0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        Strip strip;
        engine::Random::seed(seed);
        store().SetInt(roster()[0].name + "Decal0", 1);
        game::car* c = strip.spawn(0);
        // The flag is set after the spawn but before the first step, which is early enough because
        // the dressing is done during start-up.
        c->random_car = true;
        strip.steps(2);
        engine::Transform* layer = c->transform().find("mask/decals");
        EXPECT_LE(layer->child_count(), 19);
        // Decal0 is stored for this car, so a child named "0" would mean that the saved decals had
        // been placed as well.
        EXPECT_EQ(layer->find("0"), nullptr);
        most = std::max(most, layer->child_count());
    }
    // More than 9 in at least one run proves that this mode draws from a wider range than a
    // computer car, which is held to 9.
    EXPECT_GT(most, 9);
}

}  // namespace

namespace {

// Gathers the hoods and rims seen over sixty fixed seeds. Since the sets keep distinct indices, a
// set as large as the list means that each entry came up at least once.
TEST(CarAssembly, ComputerDressingCanFitEveryAlternativeAndRimButNeverTheDragTyre) {
    std::set<int> hoods, rims;
    size_t hood_count = 0;
    int rim_designs = 0;
    for (uint32_t seed = 100; seed < 160; ++seed) {
        Strip strip;
        engine::Random::seed(seed);
        strip.spawn(0);
        game::car* bot = strip.spawn(2, true, 4);
        strip.steps(1);
        for (size_t i = 0; i < bot->hoods.size(); ++i)
            if (bot->hoods[i]->active_self()) hoods.insert(static_cast<int>(i));
        rims.insert(bot->rims);
        hood_count = bot->hoods.size();
        rim_designs = bot->F->transform().child_count() - 1;
    }
    EXPECT_EQ(hoods.size(), hood_count);
    EXPECT_EQ(static_cast<int>(rims.size()), rim_designs);
    // The drag tyre's index equals the number of rim designs, so the largest rim drawn has to stay
    // below it.
    EXPECT_LT(*rims.rbegin(), rim_designs);
}

}  // namespace
