#pragma once
// main_menu: the garage controller. It lives on the garage's main camera, runs the first-launch set-up,
// keeps the selected car on the stand, owns the screen flags (the panels follow them on every fixed
// step) and runs every garage screen. One class over several sources, one per screen; its fields and
// calls below are grouped the same way:
//   main_menu.cpp             creation, start-up routine, fixed step, the stand, sounds, leaving the game
//   navigation.cpp            Back, GoGarage, GoEngine, rewardToMainMenu, opening the daily reward calendar
//   top_bar.cpp               bank and level labels, the watch-video grants
//   roster.cpp                the car roster: browsing, buying, earning a car by adverts
//   race_start.cpp            the map screen, the race selection screen and the race start
//   time_trial_select.cpp     the time trial's list of race scenes and its start
//   lobby.cpp                 the local race lobby
//   engine_stages_screen.cpp  engine stages, the timed install and its countdown
//   gearbox.cpp               gear ratios and the rev limit
//   body_kit.cpp              body parts: choosing, buying, picking one by touch
//   paint_rims.cpp            body and neon paint, rims
//   decals.cpp                decal previews, buying, touch editing
//   decal_keys.cpp            decal editing by keys and controllers
//   refusals.cpp              saying no: the shaken control and the line that says why (RefusalNote)
//   rewards_hooks.cpp         the advert dispatcher (found, handed the garage's grants, asked) and the
//                             daily reward calendar (found, handed what the garage does for it, shown)
// Beside it in garage/:
//   engine_stages.h/.cpp      the stage kinds' numbers (prices, gains, install times, the countdown
//                             text), shared by engine_stages_screen.cpp and the dyno charts
//   garage_support.h          helpers shared by the sources above (the store, showing a panel, short
//                             numbers, HSV colours)
//   settings_screen.h/.cpp    the settings panel, its own component
//   controls_page.h/.cpp      the settings' Controls page, its own component
//   progress_reset.h/.cpp     the settings' reset: the progress and its files beside the store
//   part_buttons.h/.cpp       the body kit's parts as controls for the focus ring, its own component
//   refusal_note.h/.cpp       the line a refused press shows, and the shake of the control, its own component
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/shell/boot/roster_constants.h"
#include "game/shell/store/protected_value.h"

namespace game {

class car;
class ad_manager;     // the advert dispatcher
class daily_reward;   // the daily reward calendar
class RefusalNote;    // the line a refused press shows
class ProgressStore;  // the player's stored progress

class main_menu : public engine::Component {
  public:
    /// The garage's notice when another copy of the game is open on the same save folder.
    static constexpr const char* kOpenElsewhereNotice =
        "Redline is already open on this save folder: progress made here is not saved. Close this copy "
        "and keep playing in the other.";
    // ---- the hub and the stand (main_menu.cpp) ----
    bool resetStats = false;  ///< scene setting: clear the whole progress store at every start
    std::vector<engine::Ref<engine::GameObject>> garages;  ///< the three backdrops, by player level
    engine::Ref<engine::GameObject> car;    ///< the car on the stand, named exactly as its template
    engine::Ref<engine::GameObject> spawn;  ///< the stand: where the car is placed
    engine::Ref<engine::Text> car_info;     ///< the car line; its parent is the car information panel
    engine::Ref<engine::AudioSource> click_fx;
    std::shared_ptr<const engine::AudioClip> click1, tone1;
    engine::Ref<engine::GameObject> Menu;
    /// Says that another copy of the game writes the save folder; its parent is the notice panel,
    /// shown only then.
    engine::Ref<engine::Text> SaveNotice;
    bool MenuBool = false;
    engine::Ref<engine::GameObject> loadingScreen;
    bool ad_showing = false;  ///< scene setting: while set the screen openers do nothing
    ProtectedInt p;           ///< working index of the open screen (the roster index in the roster)
    ProtectedInt price;       ///< working price of the open screen
    engine::Ref<RefusalNote> refusal_note;  ///< says why a press does nothing (refusals.cpp)
    // ---- bank, level and the watch-video grants (top_bar.cpp) ----
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> ExpText;
    engine::Ref<engine::RectTransform> ExpBar;  ///< scaled horizontally by the share of the level done
    engine::Ref<engine::Text> Bank;
    engine::Ref<engine::Text> Bank_Gem;
    engine::Ref<engine::GameObject> watch_video_button;
    int video_ad_prize = 250;  ///< cash for one watched garage video
    // ---- car roster (roster.cpp) ----
    engine::Ref<engine::GameObject> Garage;  ///< car roster screen
    bool GarageBool = false;
    engine::Ref<engine::Text> CarLevelMinimum;  ///< roster's minimum-level label; its parent is the badge
    engine::Ref<engine::GameObject> car_select_button;
    engine::Ref<engine::GameObject> car_pay_ads_button;  ///< its child "num" counts the adverts
    engine::Ref<engine::GameObject> car_price;           ///< roster price tag; child 1 is the price text
    /// Roster index of the car the race scene's car popup offers; one value for the whole class.
    static inline int AdCarIndex = kAdCarIndex;
    // ---- engine stages and the timed install (engine_stages_screen.cpp) ----
    engine::Ref<engine::GameObject> Engine;  ///< engine screen (the list of stage kinds)
    bool EngineBool = false;
    engine::Ref<engine::GameObject> StagesTab;  ///< engine stage screen
    bool StagesMode = false;
    engine::Ref<engine::Text> stage_price;   ///< its parent is the price row
    engine::Ref<engine::Text> stage_hp;      ///< its parent is the gain row
    std::string StagePart;                   ///< the stage kind shown ("TurboStage")
    ProtectedInt stage;                      ///< that kind's count on the stand car
    engine::Ref<engine::GameObject> stages;  ///< the row of stage lights: children are stages 1 to 5
    int64_t time_now = 0;       ///< the clock reading last taken (engine::Clock, naive local seconds)
    bool penging_part = false;  ///< an engine install is pending and its countdown runs
    engine::Ref<engine::GameObject> pending_part_tab;         ///< the menu's badge: children "Text", "gem"
    engine::Ref<engine::GameObject> pending_part_tab_stages;  ///< the stage screen's badge, the same
    engine::Ref<engine::GameObject> pending_part_done;        ///< the install-finished alert
    engine::Ref<engine::GameObject> remove_stage_confirm;     ///< asks before a stage is taken away
    engine::Ref<engine::Text> remove_stage_title;             ///< "REMOVE TURBO STAGE 3?"
    engine::Ref<engine::Text> remove_stage_text;              ///< what buying it back costs
    float pending_timer = 0;                                  ///< seconds to the next countdown refresh
    // ---- gearbox (gearbox.cpp) ----
    engine::Ref<engine::GameObject> Setup;  ///< gearbox screen
    bool SetupBool = false;
    // ---- body kit and part selection (body_kit.cpp) ----
    engine::Ref<engine::GameObject> Body;  ///< body kit screen
    bool BodyBool = false;
    engine::Ref<engine::GameObject> SelectTab;  ///< body part selection
    bool SelectMode = false;
    engine::Ref<engine::GameObject> part_price;  ///< part selection price tag; child "Text" shows the price
    std::string TuningType;  ///< screen the part selection returns to: "Body", "Engine", "Garage", "Setup"
    std::string TuningPart;  ///< body part kind being chosen
    engine::Ref<engine::Text> SelectedPartName;  ///< the chosen part kind, upper case
    // ---- paint and rims (paint_rims.cpp) ----
    engine::Ref<engine::GameObject> PaintTab;
    bool PaintMode = false;
    std::string paint_part;  ///< what the paint screen colours: "Body" or "Neon"
    ProtectedFloat h, s, v;  ///< the paint mix: hue in degrees 0..360, saturation and value 0..1
    engine::Ref<engine::GameObject> RimsTab;
    bool RimsMode = false;
    engine::Ref<engine::GameObject> rims_price;  ///< rims price tag; child "price" shows the price
    // ---- decals (decals.cpp; the decal being edited is private, below) ----
    engine::Ref<engine::GameObject> DecalsTab;
    bool DecalsMode = false;
    ProtectedInt decal_mode;                        ///< 0 move, 1 scale, 2 rotate
    engine::Ref<engine::GameObject> decal_price;    ///< the decal screen's price tag
    engine::ObjectTemplate decal_element;           ///< one entry of the decal row; child 1 holds the picture
    engine::Ref<engine::RectTransform> decal_list;  ///< the row's container; its x scrolls the row
    engine::Ref<engine::GameObject> DecalKeyHint;   ///< shown while the keys hold the decal (decal_keys.cpp)
    engine::Ref<engine::Text> DecalKeyHintText;     ///< what the keys do to it now
    // ---- maps and the race start (race_start.cpp) ----
    engine::Ref<engine::GameObject> Map;      ///< the map carousel
    engine::Ref<engine::GameObject> MapMenu;  ///< the map screen's own menu (back button, title)
    bool MapMode = false;
    engine::Ref<engine::GameObject> RaceSelect;  ///< race selection screen
    bool RaceSelectBool = false;
    // ---- time trial (time_trial_select.cpp) ----
    engine::Ref<engine::GameObject> TimeTrialTab;  ///< the list of race scenes for a time trial
    bool TimeTrialMode = false;
    // ---- local race lobby (lobby.cpp) ----
    engine::Ref<engine::GameObject> LocalRaceTab;
    bool LocalRaceMode = false;
    engine::Ref<engine::Text> State;  ///< lobby state message
    engine::Ref<engine::Text> Bet;    ///< lobby bet
    engine::Ref<engine::InputField> ip_connect;
    std::optional<std::string> ip;  ///< the lobby address as entered; kept as text only
    // ---- adverts and the daily reward calendar (rewards_hooks.cpp, navigation.cpp) ----
    engine::Ref<ad_manager> ads_manager;  ///< the scene's advert dispatcher, none without one
    engine::Ref<engine::GameObject> daily_rewards_menu;
    bool daily_rewards_mode = false;

    // ---- the hub and navigation (main_menu.cpp, navigation.cpp) ----
    void Back();
    void GoGarage();
    void GoEngine();
    void rewardToMainMenu();
    void Show_Daily_Rewards();
    void Show_Daily_Rewards_Force();
    void ExitGame();

    /// How many choices the open browsing screen steps through with its arrows (the roster's cars, the
    /// part kind's alternatives, the rim styles, the decals); 0 while none is open. Its arrows are drawn
    /// disabled at either end.
    int browse_choices() const;

    // ---- bank, level and the watch-video grants (top_bar.cpp) ----
    void ResetBank();
    void ResetLevel();
    void Watch_Video_Ad();
    /// Watch_Video_Ad pressed on another control (the calendar's offers), which a refusal shakes.
    void Watch_Video_Ad_From(const std::string& control);
    void Watch_Video_Ad_XP();
    void Watch_Video_Ad_Reward();
    void Watch_Video_Ad_Reward_XP();

    // ---- car roster (roster.cpp) ----
    void NextCar();
    void PrevCar();
    void SetCar(int target_car_index);
    void BuyCar();
    void Watch_Pay_Ad();
    void Pay_Ad_Watched();
    void RewardCar(const std::string& car_name);
    void Reset_Pay_Ads(engine::GameObject* car_object);

    // ---- maps and the race start (race_start.cpp) ----
    void OpenMap();
    void GoRaces();
    void Race(const std::string& area);

    // ---- time trial (time_trial_select.cpp) ----
    void GoTimeTrial();
    /// A race against the ghost on `scene` ("1_NightCity", ...): no opponent, nothing paid or counted.
    void StartTimeTrial(const std::string& scene);

    // ---- local race lobby (lobby.cpp) ----
    void GoLocalRace();
    void SetBet(float bet);
    void SetIP(const std::string& str);
    void StartLobby();
    void JoinLobby();

    // ---- the daily reward calendar (rewards_hooks.cpp) ----
    /// Hands the calendar what the garage does for it: open its screen, give a won car, show the bank.
    void host_calendar(daily_reward& calendar);

    // ---- engine stages and timed installs (engine_stages_screen.cpp) ----
    void GoStages(const std::string& kind);
    void UpStage();
    /// Asks before a stage comes off (no refund; buying it back costs its price and its install).
    void DownStage();
    /// The question's yes: one stage of the kind shown comes off at once, nothing paid back.
    void ConfirmDownStage();
    /// The question's no: the stage stays.
    void CancelDownStage();
    void Pay_Gems_UpStage();
    void Watch_Ad_Pending();
    void Pending_Part_Installed();
    void Pending_Ad_Watched();
    void Alert_OK();
    void LoadStages();
    void Reset_Car_Power();
    /// Finishes a pending engine install whose time is up, or shows its badge.
    void Check_Pending_Stage();

    // ---- gearbox (gearbox.cpp) ----
    void GoSetup();
    void LoadGearsRatio();
    void Set1Gear(float value);
    void Set2Gear(float value);
    void Set3Gear(float value);
    void Set4Gear(float value);
    void Set5Gear(float value);
    void Set6Gear(float value);
    void SetMaxRPM(float value);

    // ---- body kit (body_kit.cpp) ----
    void BodyTuning();
    void SetTuningPart(const std::string& part);
    /// Opens the selection of a part kind of the stand car, its name as the title (a part tapped on the
    /// car, or its button pressed).
    void PickPart(const std::string& kind);
    void NextPart();
    void PrevPart();
    void BuyPart();

    // ---- paint and rims (paint_rims.cpp) ----
    void GoBodyPaint();
    void SetPaintPart(const std::string& str);
    void SetHUE(float value);
    void SetS(float value);
    void SetV(float value);
    void PreviewBodyColor();
    void SaveColor();
    /// Paints the shown car's body in its gold finish, free, once golds on every time-trial strip with
    /// it have unlocked the finish; otherwise refused and nothing changes.
    void ApplyGoldFinish();
    void GoRims();
    void NextRims();
    void PrevRims();
    void BuyRims();

    // ---- decals (decals.cpp) ----
    void GoDecals();
    void SetDecalIndex(int ind);
    void NextDecal();
    void PrevDecal();
    void SetDecalMode(int i);
    void DecalListPos(float s_value);
    void NewDecal();
    void BuyDecal();
    void RemoveDecal();
    /// Drops the decal previews that were not bought.
    void ResetDecals();

    void awake() override;
    void start() override;
    void fixed_update() override;
    void update() override;

  private:
    // The hub (main_menu.cpp).
    engine::Routine start_up();
    void sync_panels();
    /// Shows the save notice while another copy of the game writes the save folder.
    void show_save_notice();
    /// Destroys the car on the stand (and its detached shadow) and puts a copy of roster car `index`
    /// there, clutch held, power loaded. An index outside the roster places the roster's first car.
    void place_car(int index);
    /// The stand car's car component, or nullptr.
    game::car* stand_car() const;
    int roster_index(int stored_index) const;
    bool grants_at_once() const;
    /// Says why a press does nothing: shakes the control named `control` (the one on screen) and shows
    /// `text` (refusals.cpp).
    void refuse(const std::string& control, const std::string& text);
    /// "NOT ENOUGH CASH: 1,380$ MORE" on the control, for a price above the bank.
    void refuse_cash(const std::string& control, int price_needed);
    /// "NO VIDEO RIGHT NOW" on the control, when a video is asked for and none can play; true then.
    bool refuse_without_video(const std::string& control);
    void Click1();
    void Tone1();
    void InitializeGarages();
    // Back's steps, in their order (navigation.cpp): each tests the flags as they stand when reached.
    void back_leaves_screens(ProgressStore& progress);
    void back_drops_previews(ProgressStore& progress);
    void back_leaves_selection_and_overlays();

    // Car roster (roster.cpp).
    std::vector<engine::ObjectTemplate> cars;  ///< the roster
    void CheckForPlayerOwnsCar(engine::GameObject* car_object, bool payAds);
    std::string GetCarHpText(engine::GameObject* car_object) const;
    void CheckForPlayerLevel(engine::GameObject* car_object);
    void set_price_text(int car_price_value);
    void set_buy_allowed(bool allowed);

    // Adverts and the daily reward calendar (rewards_hooks.cpp): the dispatcher is found by its type
    // at creation, handed the garage's grants and asked for rewardGarage, rewardGarageXP, rewardPayCar;
    // the calendar is found by its type, shown, and its claims stopped.
    void find_ads_manager();
    enum class AdvertRequest { GarageCash, GarageXP, PayCar };
    void request_advert(AdvertRequest which);
    daily_reward* calendar() const;
    void show_calendar(daily_reward& calendar);
    void stop_calendar_claims(daily_reward& calendar);

    // Engine stages (engine_stages_screen.cpp).
    /// The pending install's countdown, once a fixed step.
    void pending_install_step();
    /// The stage screen's refresh for StagePart, and UpStage's last step.
    void show_stage_kind();
    void refresh_stage_screen();
    /// Shows the countdown and gem price in both badges.
    void write_pending_badges(int64_t seconds_left);
    /// The reminder that the install is done, `minutes` from now.
    void schedule_install_reminder(int minutes);

    // Gearbox (gearbox.cpp).
    /// Stores gear `n`'s ratio and labels slider n − 1.
    void set_gear_ratio(int n, float value);

    // Body kit (body_kit.cpp).
    /// Alternatives of TuningPart on the stand car.
    int part_choices() const;
    /// Picking a part by touch, once a fixed step.
    void body_part_touch_step();
    /// Picks the part kind under a screen point on the stand car, if any.
    void pick_part_at(engine::Vec2 screen_point);

    // Decals (decals.cpp).
    engine::Ref<engine::GameObject> decal;  ///< the decal being edited; none when unset
    bool decalLoaded = false;               ///< the decal row has been built this visit
    /// Touch editing of the decal being edited, once a fixed step.
    void decal_touch_step();
    static bool decals_by_touch();  ///< every platform but the development host edits by touch
    /// Adds this frame's movement of the first touch to `decal_drag` (once a frame; none held clears it).
    void gather_decal_drag();
    engine::Vec2 decal_drag;            ///< finger movement not yet edited in, camera pixels, y up
    uint64_t decal_drag_frame = ~0ull;  ///< the frame whose movement `decal_drag` last took
    /// One editing step of the decal being edited by a drag delta, y up.
    void edit_decal(engine::Vec2 delta, bool mouse);
    void store_decal_placement();  ///< stores the edited decal's local x and y
    // Editing by keys and controllers (decal_keys.cpp).
    bool decal_keys_held = false;         ///< the arrows, D-pad and stick edit the decal
    bool decal_keys_giving_back = false;  ///< the focus gets the arrows back on the next frame
    /// Takes hold of the decal with the keys (a mode pressed with Enter or A).
    void hold_decal_by_keys();
    void let_go_of_decal();
    /// Once a frame: edits the held decal by the arrows, D-pad or stick, or lets go of it.
    void decal_key_step();
};

}  // namespace game
