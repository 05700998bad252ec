// Every screen at every screen shape from 4:3 to 21:9: the garage's screens, the race HUD on the line and
// moving, and the results, laid out at 1280 × 960, 1920 × 1080, 2340 × 1080 and 2560 × 1080. Nothing a
// player can see overlaps where the layout does not mean it to, nothing runs off the screen, every
// text fits its box and keeps a margin inside the control it labels, and the race's cues leave the cars
// in view. Computed from the UI tree and the race camera.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "game/garage/controls_page.h"
#include "game/garage/garage_test_support.h"
#include "game/garage/settings_screen.h"
#include "game/maps/map_level_manager.h"
#include "game/race/race_read_support.h"
#include "game/race/race_setup_support.h"
#include "game/scenes/layout_check.h"
#include "game/shell/store/player_settings.h"

namespace {

using testing_support::GarageRig;
using testing_support::LayoutCheck;

// A shape in pixels and its pixels per CSS pixel, which give its physical size: monitors at 1, tablets
// at 2.
struct Shape {
    int w, h;
    float ratio = 1;
};
const std::vector<Shape> kShapes = {{1280, 960},
                                    {2048, 1536, 2},
                                    {2560, 1600, 2},
                                    {1920, 1080},
                                    {2340, 1080},
                                    {2400, 1080},
                                    {2520, 1080},
                                    {2560, 1080},
                                    // Phones at their real density: 844 × 390, 915 × 412 and 667 × 375
                                    // CSS px.
                                    {2532, 1170, 3},
                                    {2402, 1082, 2.625f},
                                    {1334, 750, 2}};

// On a screen of a phone's size (under 600 CSS px on its short side; a tablet's is 768 or more) every
// control a player can see keeps 44 CSS px on its short side, about 7 mm, where a thumb hits it
// reliably. Tablets and monitors keep the reference layout, made for a pointer or a larger hand span.
testing_support::LayoutRules touch_rules(testing_support::LayoutRules rules = {}) {
    const float short_side = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
    if (short_side / engine::Screen::css_pixel_ratio() < 600) rules.min_touch_css = 44;
    return rules;
}
// Russian: the longest texts the game ships, in upper case.
const std::vector<const char*> kLanguages = {"English", "Russian"};

// The device's language, which the settings' AUTO choice follows too.
void set_language(const std::string& language) {
    engine::Application::set_system_language(language);
    game::set_device_language(language);
}

std::string name_of(Shape s) {
    std::string ratio = std::to_string(s.ratio);
    ratio.erase(ratio.find_last_not_of('0') + 1);
    if (ratio.back() == '.') ratio.pop_back();
    return std::to_string(s.w) + "x" + std::to_string(s.h) + (s.ratio == 1 ? "" : "@" + ratio);
}

// Runs `body` once per language and screen shape, the screen and the device language set, with
// "LANGUAGE WxH" for its messages; then back to the default screen and English.
void for_each_language_and_shape(const std::function<void(const std::string& where)>& body) {
    for (const char* language : kLanguages)
        for (Shape shape : kShapes) {
            const std::string where = std::string(language) + " " + name_of(shape);
            SCOPED_TRACE(where);
            engine::Screen::set_resolution(shape.w, shape.h, false);
            engine::Screen::set_css_pixel_ratio(shape.ratio);
            set_language(language);
            body(where);
        }
    engine::Screen::reset();
    set_language("English");
}

struct ScreenCase {
    const char* what;
    std::function<void(game::main_menu&)> open;
    const char* expect_shown;              ///< a control that must be on screen (the screen really opened)
    const char* expect_covered = nullptr;  ///< a control of the screen below that must be out of reach
};

engine::RectF canvas_rect(engine::GameObject* obj) {
    const engine::ObjectLayout l = engine::layout_of(*obj);
    return engine::bounds(l.layout.to_canvas, l.layout.rect);
}

void expect_no_faults(LayoutCheck& check, const std::string& what) {
    for (const std::string& fault : check.faults(what)) ADD_FAILURE() << fault;
}

// Where a car is drawn on the canvas: the box around its body, parts and wheels (not its shadow or
// flames), through the race camera.
engine::RectF drawn_rect(engine::GameObject& car) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    const engine::Camera* camera = engine::Camera::main();
    for (auto* sprite : car.get_components_in_children<engine::SpriteRenderer>()) {
        const std::string& art = sprite->sprite;
        const bool car_art = art.rfind("cars/", 0) == 0 || art.rfind("wheels/", 0) == 0;
        if (!car_art || art.find("shadow") != std::string::npos ||
            !sprite->game_object().active_in_hierarchy())
            continue;
        const engine::Transform& t = sprite->transform();
        for (engine::Vec2 corner : {engine::Vec2{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            const engine::Vec2 local{(corner.x - sprite->pivot.x) * sprite->size.x,
                                     (corner.y - sprite->pivot.y) * sprite->size.y};
            const engine::Vec2 p =
                engine::Canvas::to_reference(camera->world_to_screen(t.transform_point(local)));
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const engine::RectF& a, const engine::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The cues that read over the road (the shift lights, the badges and the rival's line) leave both cars
// in plain view.
void expect_cues_clear_of_the_cars(testing_support::RaceEngine& race, const std::string& what) {
    for (engine::GameObject* car : {&race.player()->game_object(), &race.bot()->game_object()}) {
        const engine::RectF body = drawn_rect(*car);
        ASSERT_GT(body.w, 100) << what << ": " << car->name() << " is not drawn";
        for (const char* cue : {"ShiftLights", "shift_up_now", "perfect_shift", "late_shift", "RivalLine"}) {
            const engine::RectF r = canvas_rect(engine::find_object(cue, true));
            EXPECT_FALSE(overlap(r, body)) << what << ": " << cue << " covers " << car->name();
        }
    }
}

TEST(ScreenShapes, EveryGarageScreenLaysOutCleanlyFromFourThreeToTwentyOneNine) {
    const std::vector<ScreenCase> screens = {
        {"menu", [](game::main_menu&) {}, "GoRaces"},
        {"roster", [](game::main_menu& m) { m.GoGarage(); }, "NextCar"},
        {"race selection", [](game::main_menu& m) { m.GoRaces(); }, "OpenMap"},
        {"maps", [](game::main_menu& m) { m.OpenMap(); }, "nextButton"},
        {"time trial", [](game::main_menu& m) { m.GoTimeTrial(); }, "StartTimeTrial 1_NightCity"},
        // The advert car, not owned: BUY beside the video offer.
        {"roster advert car",
         [](game::main_menu& m) {
             m.GoGarage();
             m.NextCar();
         },
         "car_pay_ads_button"},
        // The start popup dims the whole page, the carousel's arrows included.
        {"level start popup",
         [](game::main_menu& m) {
             m.OpenMap();
             if (engine::GameObject* page = engine::find_object("Night City", true))
                 page->get_component<game::MapLevelManager>()->OpenStartPopup(1);
         },
         "OnStartLevel", "nextButton"},
        {"local race", [](game::main_menu& m) { m.GoLocalRace(); }, "SetBet"},
        {"daily calendar", [](game::main_menu& m) { m.Show_Daily_Rewards_Force(); }, "reward_button"},
        {"body kit", [](game::main_menu& m) { m.BodyTuning(); }, "Back"},
        {"part selection",
         [](game::main_menu& m) {
             m.BodyTuning();
             m.SetTuningPart("hood");
         },
         "BuyPart"},
        {"paint", [](game::main_menu& m) { m.GoBodyPaint(); }, "SaveColor"},
        {"rims", [](game::main_menu& m) { m.GoRims(); }, "NextRims"},
        {"decals", [](game::main_menu& m) { m.GoDecals(); }, "DecalListPos"},
        {"engine", [](game::main_menu& m) { m.GoEngine(); }, "GoStages TurboStage"},
        {"engine stage",
         [](game::main_menu& m) {
             m.GoEngine();
             m.GoStages("HeadStage");
         },
         "UpStage"},
        {"gearbox", [](game::main_menu& m) { m.GoSetup(); }, "Back"},
        // The first stage ever installs at once, with the alert over the stage screen; the next one runs.
        {"install finished",
         [](game::main_menu& m) {
             m.GoEngine();
             m.GoStages("HeadStage");
             m.UpStage();
         },
         "Alert_OK", "UpStage"},
        {"install running",
         [](game::main_menu& m) {
             m.GoEngine();
             m.GoStages("HeadStage");
             m.UpStage();
             m.Alert_OK();
             m.UpStage();
         },
         "Pay_Gems_UpStage"},
        // The settings screen opens from its gear in the top bar, where the build has one.
        {"settings",
         [](game::main_menu&) {
             if (engine::GameObject* gear = engine::find_object("GoSettings"))
                 gear->get_component<engine::Button>()->on_click.invoke();
         },
         "Language"},
        // Exported from a long data folder: the written file's path, shortened in its middle, stays in
        // the message's box.
        {"settings after an export",
         [](game::main_menu&) {
             engine::Application::set_persistent_data_path(
                 engine::Application::persistent_data_path() +
                 "/a-player-with-a-long-name/Documents/Games/Racing/Redline saves kept here");
             if (engine::GameObject* gear = engine::find_object("GoSettings"))
                 gear->get_component<engine::Button>()->on_click.invoke();
             if (auto* settings = engine::find_object_of_type<game::settings_screen>())
                 settings->ExportSave();
         },
         "Language"},
        {"controls page",
         [](game::main_menu&) {
             if (engine::GameObject* gear = engine::find_object("GoSettings"))
                 gear->get_component<engine::Button>()->on_click.invoke();
             if (auto* page = engine::find_object_of_type<game::controls_page>()) page->GoControls();
         },
         "ResetBindings"},
    };
    // Every tuning row: each engine stage's screen with its gain line, and the gearbox with the rev
    // limit at its top, where the texts are widest.
    std::vector<ScreenCase> all = screens;
    for (const char* kind :
         {"AirStage", "ExhaustStage", "ECUStage", "IntakeStage", "HeadStage", "PistonsStage", "TurboStage",
          "CamshaftsStage", "ClutchStage", "NitrousStage", "TiresStage"})
        all.push_back({kind,
                       [kind](game::main_menu& m) {
                           m.GoEngine();
                           m.GoStages(kind);
                       },
                       "UpStage"});
    all.push_back({"gearbox at 10000 rpm",
                   [](game::main_menu& m) {
                       m.GoSetup();
                       m.SetMaxRPM(10000);
                   },
                   "Back"});
    for (const char* language : kLanguages)
        for (Shape shape : kShapes) {
            for (const ScreenCase& screen : all) {
                const std::string what = std::string(language) + " " + name_of(shape) + " " + screen.what;
                SCOPED_TRACE(what);
                engine::Screen::set_resolution(shape.w, shape.h, false);
                engine::Screen::set_css_pixel_ratio(shape.ratio);
                GarageRig rig;
                set_language(language);
                rig.store().SetInt("NewGame", 1);  // past the first start: no calendar over the menu
                rig.store().SetInt("Cash", 123456);
                rig.store().SetInt("Gem", 1234);
                rig.start_garage();
                rig.run(0.5);
                if (rig.shown("daily_rewards_menu")) rig.menu().Back();
                rig.run(0.2);
                screen.open(rig.menu());
                rig.run(0.7);  // the panel slides in
                // The gem price is printed over its pay button, which takes the tap through it. The body
                // kit's part spots draw nothing: a finger picks a part by the car's own areas.
                LayoutCheck check(touch_rules(
                    {.meant_overlaps = {{"gem", "Pay_Gems_UpStage"}}, .touch_exempt = {"SetTuningPart "}}));
                const auto shown = check.shown_controls();
                if (screen.expect_shown) {
                    EXPECT_NE(std::find(shown.begin(), shown.end(), screen.expect_shown), shown.end())
                        << screen.expect_shown << " is not on screen";
                }
                if (screen.expect_covered) {
                    EXPECT_EQ(std::find(shown.begin(), shown.end(), screen.expect_covered), shown.end())
                        << screen.expect_covered << " shows through";
                }
                expect_no_faults(check, what);
                if (std::string(screen.what) == "menu") {
                    // The two rows of buttons along the bottom start at one left edge, and the row above ends
                    // short of the video offers.
                    const auto left = [&](const char* name) { return canvas_rect(rig.object(name)).x; };
                    EXPECT_NEAR(left("BodyTuning"), left("ExitGame"), 0.5f);
                    EXPECT_LT(canvas_rect(rig.object("GoSetup")).x + canvas_rect(rig.object("GoSetup")).w,
                              left("Watch_Video_Ad_XP"));
                    // The top bar keeps a slot for the settings gear between DAILY and the cash.
                    const engine::RectF daily = canvas_rect(rig.object("Show_Daily_Rewards_Force"));
                    EXPECT_GE(left("CashPill") - (daily.x + daily.w), 96 + 2 * 24 - 0.5f);
                    // The gear sits left of the cash pill as far from it as the pills are from each
                    // other, level with them, and clear of DAILY.
                    const engine::RectF gear = canvas_rect(rig.object("GoSettings"));
                    const engine::RectF cash = canvas_rect(rig.object("CashPill"));
                    const engine::RectF gems = canvas_rect(rig.object("GemPill"));
                    EXPECT_NEAR(cash.x - (gear.x + gear.w), gems.x - (cash.x + cash.w), 0.5f);
                    EXPECT_NEAR(gear.y, cash.y, 0.5f);
                    EXPECT_GE(gear.x - (daily.x + daily.w), 24 - 0.5f);
                    // The rows along the bottom run from one safe margin to the other, as the top bar
                    // does, and read as rows: no neighbours in them further apart than a thumb's width.
                    const float right_margin = engine::Canvas::reference_size().x - 48;
                    EXPECT_NEAR(left("ExitGame"), 48, 0.5f);
                    EXPECT_NEAR(canvas_rect(rig.object("GoRaces")).x + canvas_rect(rig.object("GoRaces")).w,
                                right_margin, 0.5f);
                    EXPECT_NEAR(canvas_rect(rig.object("Watch_Video_Ad_XP")).x +
                                    canvas_rect(rig.object("Watch_Video_Ad_XP")).w,
                                right_margin, 0.5f);
                    for (const std::vector<const char*>& row :
                         {std::vector<const char*>{"ExitGame", "GoGarage", "OpenMap", "GoLocalRace",
                                                   "GoRaces"},
                          std::vector<const char*>{"BodyTuning", "GoBodyPaint", "GoRims", "GoDecals",
                                                   "GoEngine", "GoSetup", "Watch_Video_Ad_XP"}})
                        for (size_t k = 1; k < row.size(); ++k) {
                            const engine::RectF a = canvas_rect(rig.object(row[k - 1]));
                            EXPECT_LE(left(row[k]) - (a.x + a.w), 60) << row[k - 1] << " to " << row[k];
                        }
                }
                // A screen's card stands at the top right under the top bar, its right edge on the safe
                // margin at every width, as the menu's RACE does.
                const std::pair<const char*, const char*> cards[] = {
                    {"race selection", "RaceCard"},   {"time trial", "TimeTrialCard"},
                    {"local race", "LobbyCard"},      {"engine", "EngineCard"},
                    {"gearbox", "SetupCard"},         {"settings", "SettingsCard"},
                    {"controls page", "ControlsCard"}};
                for (const auto& [screen_name, card_name] : cards) {
                    if (std::string(screen.what) != screen_name) continue;
                    const engine::RectF card = canvas_rect(rig.object(card_name));
                    EXPECT_NEAR(card.x + card.w, engine::Canvas::reference_size().x - 48, 0.5f) << card_name;
                    EXPECT_NEAR(card.y, 196, 0.5f) << card_name;
                }
                if (std::string(screen.what) == "local race") {
                    // The lobby card ends a margin under its last line: the buttons, or the state message
                    // once JOIN has one.
                    const auto bottom = [&](const char* name) {
                        const engine::RectF r = canvas_rect(rig.object(name));
                        return r.y + r.h;
                    };
                    EXPECT_NEAR(bottom("LobbyCard") - bottom("JoinLobby"), 48, 0.5f);
                    rig.menu().JoinLobby();
                    rig.run(0.1);
                    ASSERT_FALSE(rig.menu().State->text.empty());
                    EXPECT_NEAR(bottom("LobbyCard") - bottom("State"), 48, 0.5f);
                    EXPECT_GE(canvas_rect(rig.object("State")).y, bottom("JoinLobby"));
                    expect_no_faults(check, what + " with the state message");
                }
            }
        }
    engine::Screen::reset();
}

TEST(ScreenShapes, TheRaceHudAndTheResultsLayOutCleanlyFromFourThreeToTwentyOneNine) {
    for_each_language_and_shape([](const std::string& where) {
        testing_support::RaceEngine race("1_NightCity", 3, [] {
            game::ProgressStore::instance().SetInt("Kestrel WagonNitrousStage",
                                                   3);  // the NITRO button shows
        });
        race.frames(30);
        LayoutCheck on_line(touch_rules());
        const auto line_controls = on_line.shown_controls();
        EXPECT_NE(std::find(line_controls.begin(), line_controls.end(), "GasButton"), line_controls.end());
        expect_no_faults(on_line, where + " race on the line");
        expect_cues_clear_of_the_cars(race, where + " race on the line");

        race.director()->StartRace();
        race.steps(250);  // moving: SHIFT UP, SHIFT DOWN and NITRO in place of GAS
        LayoutCheck moving(touch_rules());
        const auto moving_controls = moving.shown_controls();
        EXPECT_NE(std::find(moving_controls.begin(), moving_controls.end(), "ShiftButton"),
                  moving_controls.end());
        expect_no_faults(moving, where + " race moving");
        expect_cues_clear_of_the_cars(race, where + " race moving");

        // Over the line ahead of the opponent: the finish moved to just behind the player.
        const engine::Vec3 at = race.player()->transform().position();
        engine::Transform& bot = race.bot()->transform();
        bot.set_position({at.x - 6, bot.position().y, bot.position().z});
        race.object("finish").set_position({at.x + 1, 0, 0});
        race.steps(200);  // the buttons come after 3 s
        LayoutCheck results(touch_rules());
        const auto result_controls = results.shown_controls();
        EXPECT_NE(std::find(result_controls.begin(), result_controls.end(), "NextRaceButton"),
                  result_controls.end());
        expect_no_faults(results, where + " results");

        // The popups over the results: the offer to upgrade after a loss, the advert car's offer,
        // and the next race's power gate.
        const std::pair<engine::Ref<engine::GameObject>*, const char*> popups[] = {
            {&race.hud()->upgradePopup, "OnYesButtonClicked"},
            {&race.hud()->carPopup, "OnYesCarButtonClicked"},
            {&race.hud()->notEnoughtHPPopup, "OK"}};
        for (const auto& [popup, answer] : popups) {
            ASSERT_TRUE(*popup);
            (*popup)->set_active(true);
            race.frames(2);
            LayoutCheck over(touch_rules());
            const auto over_controls = over.shown_controls();
            EXPECT_NE(std::find(over_controls.begin(), over_controls.end(), answer), over_controls.end())
                << answer << " is not on screen";
            expect_no_faults(over, where + " results with " + (*popup)->name());
            (*popup)->set_active(false);
        }
        race.frames(2);

        // The time slip over the results: the opponent's estimated time and speed is its longest row.
        race.hud()->OpenTimeSlip();
        race.frames(2);
        LayoutCheck slip(touch_rules());
        const auto slip_controls = slip.shown_controls();
        EXPECT_NE(std::find(slip_controls.begin(), slip_controls.end(), "CloseTimeSlip"),
                  slip_controls.end());
        expect_no_faults(slip, where + " time slip");
    });
}

// A time trial's results: no prize or experience, and the state ("TIME TRIAL", longer in Russian) in
// the title row beside SLIP.
TEST(ScreenShapes, ATimeTrialsResultsLayOutCleanlyFromFourThreeToTwentyOneNine) {
    for_each_language_and_shape([](const std::string& where) {
        race_read_testing::TrialMode trial(true);
        testing_support::RaceEngine race("1_NightCity", 3);
        race.frames(30);
        race.director()->StartRace();
        race.steps(250);
        const engine::Vec3 at = race.player()->transform().position();
        race.object("finish").set_position({at.x + 1, 0, 0});
        race.steps(200);
        LayoutCheck results(touch_rules());
        const auto controls = results.shown_controls();
        EXPECT_NE(std::find(controls.begin(), controls.end(), "OpenTimeSlip"), controls.end());
        expect_no_faults(results, where + " time trial results");
    });
}

}  // namespace
