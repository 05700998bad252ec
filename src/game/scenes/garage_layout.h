#pragma once
// The garage scene's content: the stand in the world (camera, backdrops, platform, the stand's floor),
// and the interface (top bar, car line, menu, roster, race selection, maps, lobby, the engine screen's
// place, the loading overlay), with every control bound to the garage controller. Split by screen over
// garage_layout_*.cpp; the widgets come from the UI kit (game/look/ui_kit.h), and the garage's own
// helpers and small presentation components live in garage_layout_widgets.cpp.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_behaviour.h"
#include "game/look/ui_kit.h"

namespace game {

class main_menu;
class MapSelect;
struct SceneArt;
class settings_screen;

/// The garage's scene settings (what a designer would set on the scene).
struct GarageSceneSettings {
    bool resetStats = false;   ///< clear the whole progress store at every start
    bool ad_showing = false;   ///< the screen openers do nothing while set
    int video_ad_prize = 250;  ///< cash for one watched garage video
};

/// "garage" with the given settings (build_garage_scene uses the defaults).
void build_garage_scene(engine::Scene& scene, const GarageSceneSettings& settings);

namespace garage_layout {

// The kit's builders, palette and type sizes; the margin in reference units.
using namespace game::ui_kit;
inline constexpr float kMargin = 48;
/// The top bar's right end, from the right edge: gems (240 wide), cash (380) and the settings gear (84),
/// kTopBarGap apart. The gear's left edge is 800 from the right (1120 on a 1920-wide canvas), clear of
/// the menu's DAILY button (ending at x 1064 from the left).
inline constexpr float kTopBarGap = 24;
inline constexpr float kGemPillWidth = 240, kCashPillWidth = 380, kSettingsGearWidth = 84;
/// How far the cash pill's left edge is from the right edge (1228 on a 1920-wide canvas).
inline constexpr float kCashPillRight = kMargin + kGemPillWidth + kTopBarGap + kCashPillWidth;
/// The menu row (and the row of buttons above it) span this width at the bottom of a 16:9 screen, from one
/// safe margin to the other; on a wider screen they grow with it (bottom_band).
inline constexpr float kMenuRowWidth = 1824;
/// A screen's card in the touch layout, from under the top bar (196) to the safe margin of a phone's
/// canvas, which the larger units leave about 1020 tall.
inline constexpr float kTouchCardHeight = 776;

/// Binds a click to an operation of the garage controller.
void on_click(engine::Button* button, main_menu& menu, void (main_menu::*operation)());
/// A screen panel over the canvas, hidden until its flag shows it. A `dim` above 0 lays a dimmed
/// backdrop under it that catches the pointer. Its content goes under the returned panel's child
/// "Card", which slides in from the right whenever the panel is shown.
engine::GameObject* screen_panel(engine::GameObject* canvas, const std::string& name, float dim);
/// The "Card" of a panel made by screen_panel: where the screen's content goes.
engine::GameObject* card_of(engine::GameObject* panel);
/// The screen's Back button at the top left, under the top bar.
engine::Button* back_button(engine::GameObject* panel, main_menu& menu);
/// A Back button at the top left under the top bar, with its arrow, calling nothing yet.
engine::Button* back_control(engine::GameObject* parent);
/// A map page's backdrop drawn from its race scene's sky and strips, stretched over `parent`.
void scene_picture(engine::GameObject* parent, const SceneArt& art);

// Presentation components.

/// Slides the panel's child "Card" in from the right each time the panel is shown.
class PanelSlide : public engine::Component {
  public:
    float distance = 520;  ///< reference units
    void on_enable() override;
    void update() override;

  private:
    engine::Ref<engine::GameObject> card_;
    float base_x_ = 0;
    bool have_base_ = false;
    float offset_ = 0;
};

/// Shows the scene picture of the map page the carousel shows (pictures in the order of its pages).
class MapBackdrops : public engine::Component {
  public:
    engine::Ref<MapSelect> carousel;
    std::vector<engine::Ref<engine::GameObject>> pictures;
    void late_update() override;
};

/// Dims the garage backdrop (not the stand) while any screen other than the menu is open.
class BackdropDimmer : public engine::Component {
  public:
    engine::Ref<main_menu> menu;
    float dimmed_alpha = 0.55f;
    void update() override;
};

/// Grows a full-screen backdrop picture (`size` at scale 1, drawn for 16:9, centred on the camera) so it
/// still covers the camera's view on a wider or taller screen. It grows about its floor line, so the
/// platform keeps standing on the floor.
class BackdropCover : public engine::Component {
  public:
    engine::Vec2 size{19.2f, 10.8f};  ///< world units
    float floor_y = -2.2f;            ///< world y of the picture's floor line at scale 1
    void update() override;
};

/// The paint screen's live look: the saturation and value tracks show their ramps at the current mix, and
/// the part being painted (BODY or NEON) wears the accent fill.
class PaintLook : public engine::Component {
  public:
    engine::Ref<main_menu> menu;
    engine::Ref<engine::Image> sat_base, val_base;  ///< the ramps' right ends, under the fade
    engine::Ref<engine::Image> sat_fade;            ///< tinted to the ramp's left end (grey at the value)
    engine::Ref<engine::Image> body_button, neon_button;
    engine::Ref<engine::GameObject> gold_finish;  ///< shown once the shown car's gold finish is unlocked
    void late_update() override;
};

/// Hides a bar's fill while its horizontal scale is (next to) zero: a zero-width rect still draws a
/// one-pixel line.
class EmptyBarHider : public engine::Component {
  public:
    void late_update() override;
};

/// Keeps the lobby's bet slider between 0 and the cash, on the stored bet, each time the lobby opens.
class BetSliderRange : public engine::Component {
  public:
    bool syncing = false;  ///< set while the slider is moved by code rather than the player
    void on_enable() override;
};

/// Fits a card's height to its content: `bare_height` while its message line is empty, `message_height`
/// once the line has something to say (the lobby's state under its buttons).
class FitToMessage : public engine::Component {
  public:
    engine::Ref<engine::Text> message;
    float bare_height = 0, message_height = 0;  ///< reference units
    void late_update() override;
};

/// A row across the screen between the safe margins (kMenuRowWidth wide on a 16:9 screen, wider on a
/// wider one), its bottom edge `bottom` above the screen's.
engine::GameObject* bottom_band(engine::GameObject* parent, const std::string& name, float bottom,
                                float height);
/// Spreads a child of a row across it: `x` and `width` are where it sits on the row at its width on a
/// 16:9 screen (`row_width`), and both grow in proportion when the row is wider, so the row keeps its
/// rhythm from one end to the other.
void spread_in_row(engine::GameObject* child, float x, float width, float row_width);
/// A button on a bottom_band row, spread across it: at `x` and `size` on the row's 16:9 width
/// (kMenuRowWidth), `y` from the row's top.
engine::Button* row_button(engine::GameObject* row, const std::string& name, const std::string& caption,
                           float x, float y, engine::Vec2 size, ButtonStyle style, float font = kButton);

/// Draws a browsing screen's arrows disabled at either end of what it steps through
/// (main_menu::browse_choices).
class BrowseArrows : public engine::Component {
  public:
    engine::Ref<main_menu> menu;
    engine::Ref<engine::Button> prev, next;
    void late_update() override;
};

/// The race selection's line about the car on the stand: power, rev limit and gears.
class CarStatsLine : public engine::Component {
  public:
    void on_enable() override;
};

// The screens.
void build_stand(engine::Scene& scene, main_menu& menu, engine::GameObject* camera);
void build_top_bar(engine::GameObject* canvas, main_menu& menu);
/// The line a refused press shows ("NOT ENOUGH CASH: 1,380$ MORE"), over every screen.
void build_refusal_note(engine::GameObject* canvas, main_menu& menu);
void build_car_info(engine::GameObject* canvas, main_menu& menu);
void build_menu(engine::GameObject* canvas, main_menu& menu);
void build_roster(engine::GameObject* canvas, main_menu& menu);
void build_race_select(engine::GameObject* canvas, main_menu& menu);
void build_map_screen(engine::GameObject* canvas, main_menu& menu);
void build_lobby(engine::GameObject* canvas, main_menu& menu);
/// The time-trial list "TimeTrialTab" (garage_layout_time_trial.cpp).
void build_time_trial_list(engine::GameObject* canvas, main_menu& menu);
/// The selected car's best on the page's race scene, under the ladder (garage_layout_time_trial.cpp).
void add_map_best_line(engine::GameObject* page, const std::string& scene);
void build_engine_screen(engine::GameObject* canvas, main_menu& menu);
/// The stage and gearbox screens, the ENGINE and GEARBOX buttons with the menu's pending-install badge.
void build_tuning_screens(engine::GameObject* canvas, main_menu& menu);
/// The install-finished alert, over every screen.
void build_install_alert(engine::GameObject* canvas, main_menu& menu);
void build_loading_overlay(engine::GameObject* canvas, main_menu& menu);
/// The gear button "GoSettings" in the top bar (built before) and the settings panel "Settings".
void build_settings_screen(engine::GameObject* canvas, settings_screen& screen);
/// Body kit, part selection, paint, rims and decal screens, and their buttons above the menu row.
void build_looks_screens(engine::GameObject* canvas, main_menu& menu);

}  // namespace garage_layout
}  // namespace game
