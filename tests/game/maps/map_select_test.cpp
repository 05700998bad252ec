// The map screen: each page's ladder with its power gates, the carousel's wrap and remembered page, and
// the race start with its prize roll and background load.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/garage/garage_test_support.h"
#include "game/maps/level.h"
#include "game/maps/map_level_manager.h"
#include "game/maps/map_select.h"

namespace {

using testing_support::GarageRig;

// Opens the map screen on page `page`.
void open_map_on(GarageRig& rig, int page) {
    // The page is stored before OpenMap, which opens on the remembered page. Pages count from 0.
    game::PlainPrefs::instance().SetInt("menuLastMapSelected", page);
    rig.menu().OpenMap();
    rig.run(0.1);
}

// The look of one level button: 'w' won (open, with the check mark), 'o' open, 'x' locked until the
// level before is won (which its note says), 'p' locked by power.
char look_of(GarageRig& rig, const std::string& map, int level, std::string* label) {
    // Levels are looked up under their map's name, and level counts from 1 within that map,
    // whatever number its label shows.
    engine::GameObject* obj = rig.object(map + "/Level " + std::to_string(level));
    auto* lv = obj->get_component<game::Level>();
    const bool open = obj->get_component<engine::Button>()->interactable;
    // The enable and disable objects have to mirror the button, or a level could look open and
    // refuse the press.
    EXPECT_EQ(lv->enable->active_self(), open);
    EXPECT_EQ(lv->disable->active_self(), !open);
    *label = lv->lvText->text;
    const bool note = lv->lockNote->game_object().active_self();
    if (open) {
        EXPECT_FALSE(note);
        return lv->won->active_self() ? 'w' : 'o';
    }
    EXPECT_FALSE(lv->won->active_self());
    // A power lock is recognised by its label text alone. It is tested before the note, because a
    // level locked by power must not show one.
    if (label->find("HP Needed") != std::string::npos) {
        EXPECT_FALSE(note) << "the power is the reason";
        return 'p';
    }
    // The level numbered 1 has none before it to win, so no note is expected there. For a level
    // numbered 9 the note reads "WIN LV 8 FIRST".
    if (lv->number() > 1) {
        EXPECT_TRUE(note);
        EXPECT_EQ(lv->lockNote->text, "WIN LV " + std::to_string(lv->number() - 1) + " FIRST");
    }
    return 'x';
}

// One ladder as it should look for a stored progress and a car's power. The looks string has a
// space after level 4, which the test adds as well, and gate_label is compared only for levels
// marked 'p'.
struct LadderCase {
    const char* what;
    const char* map;
    int page;
    int progress;  // -1: never stored
    int turbo_stages;
    const char* looks;  // levels 1..8
    int first_number;   // the number on level 1's label
    const char* gate_label;
};

TEST(MapLadder, OpenLevelsFollowProgressAndTheNewestLevelsPowerGate) {
    // Progress names the newest open level: at 3, levels 1 and 2 are won, 3 is open and the rest
    // are locked. The power gate applies to that newest level. The car has 170 HP, below the 190
    // of level 5, and one turbo stage makes it 170 + 45 = 215, which passes.
    const std::vector<LadderCase> cases = {
        {"progress 3: no gate at level 3", "Night City", 0, 3, 0, "wwox xxxx", 1, ""},
        {"a fresh install opens Night City level 1", "Night City", 0, -1, 0, "oxxx xxxx", 1, ""},
        {"progress 5 below the level-5 gate", "Vice City", 2, 5, 0, "wwww pxxx", 17, "190 HP Needed"},
        {"progress 5 with a stronger car", "Vice City", 2, 5, 1, "wwww oxxx", 17, ""},
        {"a newly unlocked map below the level-1 gate", "Vice City", 2, 1, 0, "pxxx xxxx", 17,
         "180 HP Needed"},
        {"a locked map", "Miami", 1, -1, 0, "xxxx xxxx", 9, ""},
        {"progress 8: every level open", "Quary", 14, 8, 5, "wwww wwwo", 113, ""},
    };
    for (const LadderCase& c : cases) {
        SCOPED_TRACE(c.what);
        GarageRig rig;
        // With -1 the key is left out altogether, as on a fresh install. Night City then still
        // opens its level 1, while Miami stays locked.
        if (c.progress >= 0) rig.store().SetInt(std::string(c.map) + "progress", c.progress);
        rig.store().SetInt("Kestrel WagonTurboStage", c.turbo_stages);  // 170 HP, +45 per stage
        rig.start_garage();
        open_map_on(rig, c.page);
        ASSERT_TRUE(rig.shown(c.map));
        EXPECT_EQ(rig.text(std::string(c.map) + "/MapText"), c.map);
        std::string looks;
        for (int j = 1; j <= 8; ++j) {
            std::string label;
            looks += look_of(rig, c.map, j, &label);
            if (j == 4) looks += ' ';
            if (looks.back() == 'p') {
                EXPECT_EQ(label, c.gate_label);
            } else {
                // Labels count on from map to map, eight levels each: page 2 starts at 2 * 8 + 1 =
                // 17, so its level 8 reads LV 24.
                EXPECT_EQ(label, "LV " + std::to_string(c.first_number + j - 1));
            }
        }
        EXPECT_EQ(looks, c.looks);
    }
}

// A ladder whose eighth level is won (the next map then opens) shows its last tile won as well and the
// card says COMPLETED; at progress 8 with the next map still shut, level 8 is still to win.
TEST(MapLadder, AFinishedLadderShowsEveryTileWonAndTheCardCompleted) {
    struct Case {
        const char* what;
        const char* map;
        int page;
        int progress;
        const char* next;
        int next_progress;  // -1: never stored
        const char* looks;
        bool completed;
    };
    const std::vector<Case> cases = {
        {"Night City with level 8 won", "Night City", 0, 8, "Miami", 1, "wwww wwww", true},
        {"Night City with level 8 won, Miami moved on", "Night City", 0, 8, "Miami", 5, "wwww wwww", true},
        {"Night City at level 8, not yet won", "Night City", 0, 8, "Miami", -1, "wwww wwwo", false},
        {"Miami with level 8 won", "Miami", 1, 8, "Vice City", 1, "wwww wwww", true},
        {"Miami part way", "Miami", 1, 4, "Vice City", -1, "wwwo xxxx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GarageRig rig;
        rig.store().SetInt(std::string(c.map) + "progress", c.progress);
        if (c.next_progress >= 0) rig.store().SetInt(std::string(c.next) + "progress", c.next_progress);
        rig.store().SetInt("Kestrel WagonTurboStage", 5);  // past every power gate
        rig.start_garage();
        open_map_on(rig, c.page);
        ASSERT_TRUE(rig.shown(c.map));
        std::string looks, label;
        for (int j = 1; j <= 8; ++j) {
            looks += look_of(rig, c.map, j, &label);
            if (j == 4) looks += ' ';
        }
        EXPECT_EQ(looks, c.looks);
        EXPECT_EQ(rig.shown(std::string(c.map) + "/MapCompleted"), c.completed);
        EXPECT_EQ(rig.text(std::string(c.map) + "/MapCompleted/MapCompletedText"), "COMPLETED");
        // The ladder rule stands: the last level stays open to race again.
        EXPECT_TRUE(
            rig.object(std::string(c.map) + "/Level 8")->get_component<engine::Button>()->interactable ==
            (c.progress == 8));
    }
}

// Behind the ladder: the picture of the page's own race scene, and only that one, as the carousel turns.
TEST(MapLadder, EachPageShowsItsRaceScenesPictureBehindIt) {
    GarageRig rig;
    rig.start_garage();
    open_map_on(rig, 0);
    auto* carousel = rig.object("Map")->get_component<game::MapSelect>();
    // The rows follow the carousel's page order, since the loop turns one page per row. Himan has
    // its own picture object but uses the Night City sky.
    const std::vector<std::pair<const char*, const char*>> pages = {
        {"Night City", "scenes/night_city/sky.svg"},
        {"Miami", "scenes/miami/sky.svg"},
        {"Vice City", "scenes/vice_city/sky.svg"},
        {"Himan", "scenes/night_city/sky.svg"}};
    for (const auto& [map, sky] : pages) {
        SCOPED_TRACE(map);
        rig.run(0.1);
        ASSERT_TRUE(rig.shown(map));
        // The active pictures are counted, so one left on from the page before would fail the test
        // even with the right one showing.
        int shown = 0;
        const engine::Transform& pictures = rig.object("ScenePictures")->transform();
        for (int k = 0; k < pictures.child_count(); ++k)
            shown += pictures.child(k)->game_object().active_self();
        EXPECT_EQ(shown, 1);
        ASSERT_TRUE(rig.shown(std::string(map) + " Scene"));
        auto* picture = rig.object(std::string(map) + " Scene/sky")->get_component<engine::Image>();
        EXPECT_EQ(picture->sprite, sky);
        carousel->OnNextMap();
        // This outlasts the half second for which the arrows rest after a turn.
        rig.run(0.6);
    }
}

TEST(MapLadder, TheFirstMapsProgressIsStoredWhenItsLadderIsFirstShown) {
    GarageRig rig;
    rig.start_garage();
    // Starting the garage alone stores no progress. Opening the ladder writes 1 for the first map,
    // and Miami, which is still locked, gets no key.
    EXPECT_FALSE(rig.store().HasKey("Night Cityprogress"));
    open_map_on(rig, 0);
    EXPECT_EQ(rig.store().GetInt("Night Cityprogress"), 1);
    EXPECT_FALSE(rig.store().HasKey("Miamiprogress"));
}

TEST(MapCarousel, TurnsWithWrapAroundAndRemembersThePage) {
    GarageRig rig;
    rig.start_garage();
    open_map_on(rig, 14);
    auto* carousel = rig.object("Map")->get_component<game::MapSelect>();
    auto* anim = rig.object("Pages")->get_component<engine::Animator>();
    // The animator's number is one higher than the page index, so page 14 gives 15.
    EXPECT_EQ(anim->get_integer("MapNumber"), 15);
    EXPECT_TRUE(rig.shown("Quary"));

    // Page 14 is the last, so the next one is page 0, and the new page is stored at once.
    carousel->OnNextMap();
    EXPECT_EQ(carousel->shown_page(), 0);
    EXPECT_TRUE(rig.shown("Night City"));
    EXPECT_FALSE(rig.shown("Quary"));
    EXPECT_EQ(game::PlainPrefs::instance().GetInt("menuLastMapSelected"), 0);
    // The arrows rest for half a second after each turn.
    EXPECT_FALSE(carousel->nextButton->interactable);
    EXPECT_FALSE(carousel->previousButton->interactable);
    rig.run(0.1);
    EXPECT_EQ(anim->current_state(), "Forward");
    // Together with the 0.1 s before it, this makes 0.6 s since the turn, just past the arrows'
    // rest.
    rig.run(0.5);
    EXPECT_TRUE(carousel->nextButton->interactable);
    EXPECT_TRUE(carousel->previousButton->interactable);

    carousel->OnPreviousMap();
    EXPECT_EQ(carousel->shown_page(), 14);
    // This second turn comes while the arrows are still resting. The rest disables only the
    // buttons, so a direct call still turns the page, from 14 to 13.
    carousel->OnPreviousMap();
    EXPECT_EQ(carousel->shown_page(), 13);
    EXPECT_TRUE(rig.shown("Ocean City"));
    rig.run(0.1);
    EXPECT_EQ(anim->current_state(), "Backwards");

    // Leaving and coming back, or starting the garage again, shows the same page.
    rig.menu().Back();
    rig.menu().OpenMap();
    rig.run(0.1);
    EXPECT_TRUE(rig.shown("Ocean City"));
    rig.start_garage();
    rig.menu().OpenMap();
    rig.run(0.1);
    EXPECT_TRUE(rig.shown("Ocean City"));
}

TEST(MapCarousel, ARememberedPageBeyondTheChainOpensTheFirst) {
    GarageRig rig;
    rig.start_garage();
    // The last page is 14. A stored 99 falls back to page 0, and the stored value is corrected
    // too, not just the page shown.
    open_map_on(rig, 99);
    EXPECT_TRUE(rig.shown("Night City"));
    EXPECT_EQ(game::PlainPrefs::instance().GetInt("menuLastMapSelected"), 0);
}

TEST(MapStart, StartingALevelRecordsItRollsThePrizeAndLoadsTheMapsRace) {
    GarageRig rig;
    // Progress 3 makes level 3 the newest open one, the level started below.
    rig.store().SetInt("Vice Cityprogress", 3);
    rig.start_garage();
    open_map_on(rig, 2);
    auto* page = rig.object("Vice City")->get_component<game::MapLevelManager>();
    page->OpenStartPopup(3);
    // The map's index is already stored when the popup opens; the level, map name and prize are
    // checked only after OnStartLevel.
    EXPECT_EQ(rig.store().GetInt("MapIndex"), 2);
    EXPECT_TRUE(rig.shown("Vice City/RacePopup"));
    page->OnStartLevel();
    EXPECT_EQ(rig.store().GetInt("Vice Citylevel"), 3);
    EXPECT_EQ(rig.store().GetString("MapName"), "Vice City");
    const int prize = rig.store().GetInt("Prize");
    EXPECT_GE(prize, 100);
    EXPECT_LE(prize, 150);
    EXPECT_TRUE(rig.shown("loadingScreen"));
    EXPECT_EQ(rig.scene_name(), "garage");  // the garage stays until the race is ready
    // The scene is registered with a single marker object before any further frame runs, so the
    // switch below leads to this small scene.
    rig.engine.scenes().register_scene("3_ViceCity", 4,
                                       [](engine::Scene& s) { s.create_object("race marker"); });
    // The loop ends as soon as the scene changes. After 120 frames without a change it gives up,
    // and the next check fails.
    for (int i = 0; i < 120 && rig.scene_name() == "garage"; ++i) rig.frame();
    EXPECT_EQ(rig.scene_name(), "3_ViceCity");
}

TEST(MapStart, ARaceSceneTheBuildDoesNotKnowLeavesTheGarageUsable) {
    GarageRig rig;
    rig.start_garage();
    rig.menu().Race("9_Nowhere");
    // An unknown scene is refused before the loading screen appears, which would otherwise cover
    // the garage with nothing to load.
    EXPECT_FALSE(rig.shown("loadingScreen"));
    rig.run(0.5);
    EXPECT_EQ(rig.scene_name(), "garage");
}

TEST(MapStart, ThePrizeGrowsWithLevelAndCar) {
    struct Case {
        int level, car, low, high;
    };
    // Both bands are 50 wide; the higher level and car move the band up from 100 to 450.
    for (const Case& c : {Case{1, 0, 100, 150}, Case{4, 3, 450, 500}}) {
        GarageRig rig;
        rig.start_garage();
        // Level and car are stored before Race is called, because the prize is rolled from them
        // during that call.
        rig.store().SetInt("Level", c.level);
        rig.store().SetInt("Car", c.car);
        // The starting values lie outside any expected prize, so the first roll replaces both.
        int lowest = 1 << 30, highest = -1;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            // A fixed seed before each roll makes the 40 prizes the same on every run of the test.
            engine::Random::seed(seed);
            // No frame runs between these calls, so the garage is still the current scene and each
            // call rolls a new prize.
            rig.menu().Race("1_NightCity");
            const int prize = rig.store().GetInt("Prize");
            lowest = std::min(lowest, prize);
            highest = std::max(highest, prize);
        }
        EXPECT_GE(lowest, c.low) << "level " << c.level << " car " << c.car;
        EXPECT_LE(highest, c.high);
        EXPECT_GT(highest - lowest, 20);  // the roll spreads over the range
    }
}

}  // namespace
