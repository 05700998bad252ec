#include "game/race/medal_times.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/engine.h"
#include "game/look/number_format.h"
#include "game/race/drag_strip.h"
#include "game/race/race_mode.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/localization/run_time_text.h"
#include "game/shell/store/progress_store.h"

namespace game {
namespace {

// Race times are whole fixed steps; two times closer than this are the same time.
constexpr float kSameTime = 0.001f;

// The search's grids and nudges, as shares of the rev ceiling.
constexpr float kLaunchGrid[] = {0.55f, 0.7f, 0.8f, 0.88f, 0.94f, 0.98f};
constexpr float kShiftGrid[] = {0.915f, 0.93f, 0.945f, 0.955f, 0.962f};
constexpr float kShiftNudge = 0.006f;
constexpr float kLaunchNudge = 0.03f;
constexpr float kLowestLaunch = 0.2f, kHighestLaunch = 0.995f;
constexpr float kLowestShift = 0.85f, kHighestShift = 0.995f;

// Every stored value the car's run reads besides the rev limit and the gear ratios.
constexpr const char* kRunStages[] = {"AirStage",    "ExhaustStage", "ECUStage",   "IntakeStage",
                                      "HeadStage",   "PistonsStage", "TurboStage", "CamshaftsStage",
                                      "ClutchStage", "NitrousStage", "TiresStage"};

constexpr const char* kMedalSuffix = "MedalV1";

ProgressStore& store() {
    return ProgressStore::instance();
}

std::string seconds(float s) {
    return three_decimals(std::max(0.f, s));
}

}  // namespace

Medal medal_for(float et, const MedalTimes& times) {
    if (et <= times.gold + kSameTime) return Medal::Gold;
    if (et <= times.silver + kSameTime) return Medal::Silver;
    if (et <= times.bronze + kSameTime) return Medal::Bronze;
    return Medal::None;
}

std::string medal_standing(float et, const MedalTimes& times) {
    switch (medal_for(et, times)) {
        case Medal::Gold:
            return run_time_text("GOLD BY # s", {seconds(times.gold - et)});
        case Medal::Silver:
            return run_time_text("SILVER \u00B7 # s TO GOLD", {seconds(et - times.gold)});
        case Medal::Bronze:
            return run_time_text("BRONZE \u00B7 # s TO SILVER", {seconds(et - times.silver)});
        case Medal::None:
            break;
    }
    return run_time_text("# s TO BRONZE", {seconds(et - times.bronze)});
}

std::string medal_times_line(const MedalTimes& times) {
    return run_time_text("GOLD # \u00B7 SILVER # \u00B7 BRONZE #",
                         {seconds(times.gold), seconds(times.silver), seconds(times.bronze)});
}

std::string medal_times_pending() {
    return run_time_text("MEDALS \u2026");
}

// ---- the search ----

MedalSearch::MedalSearch(engine::ObjectTemplate car_template) : car_(std::move(car_template)) {
    queue_.push_back(QuarterMileDriver::autopilot());
}

MedalSearch::~MedalSearch() = default;

bool MedalSearch::advance(int steps) {
    while (!done_ && steps > 0) {
        if (!current_) {
            if (queue_.empty()) next_stage();
            if (done_) break;
            current_driver_ = queue_.front();
            queue_.erase(queue_.begin());
            current_ = std::make_unique<QuarterMileRun>(car_, current_driver_);
        }
        const int before = current_->steps_run();
        const bool over = current_->advance(steps);
        steps -= std::max(1, current_->steps_run() - before);
        if (!over) continue;
        ++runs_;
        take(current_driver_, current_->result());
        current_.reset();
    }
    return done_;
}

void MedalSearch::take(const QuarterMileDriver& driver, const QuarterMileResult& result) {
    if (!result.finished) return;
    if (!bronze_) {
        bronze_ = result.et;
        upshifts_ = static_cast<int>(result.slip.upshifts.size());
    }
    // Quickest race time first; between runs of the same time, the earlier crossing of the line.
    const float crossing = result.crossing;
    if (have_best_ && (result.et > best_et_ + kSameTime ||
                       (std::fabs(result.et - best_et_) <= kSameTime && crossing >= best_crossing_)))
        return;
    have_best_ = true;
    best_et_ = result.et;
    best_crossing_ = crossing;
    best_driver_ = driver;
}

void MedalSearch::next_stage() {
    if (!have_best_) {  // the autopilot did not finish: no times for this car
        done_ = true;
        return;
    }
    QuarterMileDriver base = best_driver_;
    if (base.shift_share.empty()) base.shift_share = QuarterMileDriver::autopilot().shift_share;
    // One entry per upshift, so each gear's point can be nudged on its own.
    base.shift_share.resize(static_cast<size_t>(std::max(1, upshifts_)), base.shift_share.back());
    auto with = [&base](auto&& change) {
        QuarterMileDriver d = base;
        change(d);
        return d;
    };
    switch (stage_++) {
        case 0:
            for (float launch : kLaunchGrid)
                queue_.push_back(with([=](QuarterMileDriver& d) { d.launch_share = launch; }));
            return;
        case 1:
            for (float share : kShiftGrid)
                queue_.push_back(with([=](QuarterMileDriver& d) {
                    std::fill(d.shift_share.begin(), d.shift_share.end(), share);
                }));
            return;
        case 2:
            gear_ = 0;
            [[fallthrough]];
        case 3:
            if (gear_ < static_cast<int>(base.shift_share.size())) {
                stage_ = 3;  // this stage again for the next gear, from the best so far
                const size_t g = static_cast<size_t>(gear_++);
                for (float nudge : {-kShiftNudge, kShiftNudge})
                    queue_.push_back(with([=](QuarterMileDriver& d) {
                        d.shift_share[g] = std::clamp(d.shift_share[g] + nudge, kLowestShift, kHighestShift);
                    }));
                return;
            }
            stage_ = 5;
            [[fallthrough]];
        case 5:
            for (int gear = 0; gear <= upshifts_; ++gear)
                if (gear != base.nitro_gear)
                    queue_.push_back(with([=](QuarterMileDriver& d) { d.nitro_gear = gear; }));
            if (!queue_.empty()) return;
            stage_ = 6;
            [[fallthrough]];
        case 6:
            for (float nudge : {-kLaunchNudge, kLaunchNudge})
                queue_.push_back(with([=](QuarterMileDriver& d) {
                    d.launch_share = std::clamp(d.launch_share + nudge, kLowestLaunch, kHighestLaunch);
                }));
            return;
        default:
            done_ = true;
    }
}

std::optional<MedalTimes> MedalSearch::times() const {
    if (!done_ || !bronze_ || !have_best_) return std::nullopt;
    MedalTimes t;
    t.bronze = *bronze_;
    t.gold = std::min(best_et_, t.bronze);
    t.silver = t.gold + (t.bronze - t.gold) / 2;
    return t;
}

// ---- the board: worked-out times and the pending searches ----

namespace medal_board {
namespace {

struct Board {
    std::map<std::string, std::optional<MedalTimes>> known;  ///< by tuning key; empty: no times for it
    struct Pending {
        std::string key;
        std::unique_ptr<MedalSearch> search;
    };
    std::vector<Pending> pending;
    const engine::Engine* worked_engine = nullptr;
    uint64_t worked_frame = 0;
};

Board& board() {
    static Board* b = new Board;  // never destroyed: screens may ask at exit
    return *b;
}

void work_steps(int steps) {
    Board& b = board();
    while (steps > 0 && !b.pending.empty()) {
        Board::Pending& p = b.pending.front();
        p.search->advance(steps);
        steps = 0;
        if (!p.search->done()) break;
        b.known[p.key] = p.search->times();
        b.pending.erase(b.pending.begin());
    }
}

}  // namespace

std::string tuning_key(const std::string& car_name, size_t gears) {
    std::string key = car_name;
    for (const char* stage : kRunStages) key += "|" + std::to_string(store().GetInt(car_name + stage));
    key += "|" + std::to_string(store().GetInt(car_name + "MaxRPM"));
    for (size_t i = 1; i <= gears; ++i)
        key += "|" + short_float(store().GetFloat(car_name + "Gear" + std::to_string(i) + "Ratio"));
    key += "|" + short_float(drag_strip::kFinishDistance);
    return key;
}

std::optional<MedalTimes> times_for(size_t car_index, const std::string& scene) {
    (void)scene;  // every race scene stands on drag_strip's strip: one search serves them all
    CarList* list = CarList::Instance();
    if (!list) return std::nullopt;
    list->load_if_empty();
    if (car_index >= list->carList.size() || car_index >= list->data.size()) return std::nullopt;
    const std::string key = tuning_key(list->data[car_index]->name, list->data[car_index]->Gears.size());
    Board& b = board();
    if (const auto it = b.known.find(key); it != b.known.end()) return it->second;
    const bool queued = std::any_of(b.pending.begin(), b.pending.end(),
                                    [&](const Board::Pending& p) { return p.key == key; });
    if (!queued) b.pending.push_back({key, std::make_unique<MedalSearch>(list->carList[car_index])});
    return std::nullopt;
}

void work() {
    Board& b = board();
    if (engine::Engine::exists()) {
        engine::Engine& e = engine::Engine::get();
        if (b.worked_engine == &e && b.worked_frame == e.time().frame_count) return;
        b.worked_engine = &e;
        b.worked_frame = e.time().frame_count;
    }
    work_steps(kStepsPerFrame);
}

void finish_all() {
    // Each search is bounded (its runs and their steps), so this ends.
    while (!board().pending.empty()) work_steps(1 << 20);
}

void forget() {
    board().known.clear();
    board().pending.clear();
}

}  // namespace medal_board

// ---- the stored medals ----

std::string medal_key(const std::string& car, const std::string& scene) {
    return car + scene + kMedalSuffix;
}

std::string gold_finish_key(const std::string& car) {
    return car + "GoldFinish";
}

Medal read_medal(const std::string& car, const std::string& scene) {
    const int stored = store().GetInt(medal_key(car, scene));
    if (stored < static_cast<int>(Medal::Bronze) || stored > static_cast<int>(Medal::Gold))
        return Medal::None;
    return static_cast<Medal>(stored);
}

bool record_medal(const std::string& car, const std::string& scene, Medal medal) {
    if (medal == Medal::None || static_cast<int>(medal) <= static_cast<int>(read_medal(car, scene)))
        return false;
    store().SetInt(medal_key(car, scene), static_cast<int>(medal));
    const bool every_gold = std::all_of(race_mode::kTrialScenes.begin(), race_mode::kTrialScenes.end(),
                                        [&car](const char* s) { return read_medal(car, s) == Medal::Gold; });
    if (every_gold && !gold_finish_unlocked(car)) store().SetInt(gold_finish_key(car), 1);
    return true;
}

bool gold_finish_unlocked(const std::string& car) {
    return store().GetInt(gold_finish_key(car)) == 1;
}

}  // namespace game
