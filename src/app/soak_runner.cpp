#include "app/soak_runner.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <ostream>

#include "app/race_loop.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "game/car/car.h"
#include "game/content/data_paths.h"
#include "game/content/maps_data.h"
#include "game/garage/engine_stages.h"
#include "game/garage/main_menu.h"
#include "game/maps/map_level_manager.h"
#include "game/race/autopilot.h"
#include "game/race/race_hud.h"
#include "game/rewards/daily_reward.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/store/progress_store.h"

// The sanitizer runtime's count of live heap bytes; null when the build has no sanitizer.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime's own name
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace app {
namespace {

constexpr int kMaxMapProgress = 8;
constexpr int kMemoryEvery = 25;
// A day jump before every third garage visit keeps the calendar offering days; every twentieth visit
// misses two days and sends it back to day 1.
constexpr int kVisitsPerDay = 3;
constexpr int kVisitsPerMissedDays = 20;
constexpr int64_t kDay = 24 * 3600 + 1800;
constexpr int64_t kMissedDays = 49 * 3600;
// Past the longest install, so a bought stage is always finished by the next look at the clock.
constexpr int64_t kInstallWait = (game::stages::kLongestInstallMinutes + 1) * 60;
constexpr int kStagesPerVisit = 2;

struct Tally {
    int wins = 0, losses = 0, next_races = 0, garage_visits = 0;
    int cars_bought = 0, stages_bought = 0, installs_finished = 0, daily_claims = 0, adverts = 0;
};

void run_for(engine::Engine& e, double seconds) {
    run_until(e, seconds, [] { return false; });
}

game::ProgressStore& store() {
    return game::ProgressStore::instance();
}

SoakContent load_content() {
    SoakContent c;
    if (game::CarList* roster = game::CarList::Instance())
        for (const auto& data : roster->data) c.cars.push_back(data->name);
    if (auto maps = game::load_maps(game::data_path("maps.json")))
        for (const game::MapData& m : maps->maps) c.maps.push_back(m.mapName);
    return c;
}

/// Whether a key present in the store holds an int (a key of another type reads the default, so two
/// different defaults both coming back means another type).
bool reads_as_int(const game::ProgressStore& s, const std::string& key) {
    return !s.HasKey(key) || s.GetInt(key, INT_MIN) != INT_MIN || s.GetInt(key, INT_MAX) != INT_MAX;
}

bool reads_as_string(const game::ProgressStore& s, const std::string& key) {
    return !s.HasKey(key) || s.GetString(key, "a") != "a" || s.GetString(key, "b") != "b";
}

void finish_install(game::main_menu& menu, Tally& t) {
    if (store().GetString("StagePending").empty()) return;
    engine::Clock::advance(kInstallWait);
    menu.Check_Pending_Stage();
    if (store().GetString("StagePending").empty()) ++t.installs_finished;
    menu.Alert_OK();
}

/// Drives the best car owned (a calendar car day may have put an older one on the stand), then buys the
/// next car of the roster when cash and level allow.
void buy_next_car(game::main_menu& menu, const SoakContent& content, Tally& t) {
    game::CarList* roster = game::CarList::Instance();
    if (!roster) return;
    const int count = static_cast<int>(roster->data.size());
    int best = store().GetInt("Car");
    for (int k = best + 1; k < count; ++k)
        if (store().GetInt(content.cars[k]) == 1) best = k;
    if (best != store().GetInt("Car")) {
        menu.SetCar(best);
        menu.BuyCar();  // an owned car is selected
    }
    const int next = best + 1;
    if (next >= count) return;
    const game::CarTemplateData& car = *roster->data[next];
    if (store().GetInt("Cash") < car.price || store().GetInt("Level") < car.min_lvl) return;
    menu.SetCar(next);
    menu.BuyCar();
    if (store().GetInt("Car") == next)
        ++t.cars_bought;
    else
        menu.SetCar(best);
}

void buy_stages(game::main_menu& menu, Tally& t) {
    int bought = 0;
    for (const game::stages::StageKind& kind : game::stages::kinds()) {
        if (bought >= kStagesPerVisit) break;
        const int before = store().GetInt("StageCount");
        menu.GoStages(kind.name);
        menu.UpStage();
        if (store().GetInt("StageCount") == before) continue;  // at stage 5 or short of cash
        ++t.stages_bought;
        ++bought;
        finish_install(menu, t);
    }
    menu.Back();
    menu.Back();
}

void claim_day(Tally& t) {
    game::daily_reward* calendar = engine::find_object_of_type<game::daily_reward>();
    if (!calendar || !calendar->canClaim) return;
    const std::string before = store().GetString("Last_Daily_Reward_Time");
    calendar->Claim(calendar->day);
    if (store().GetString("Last_Daily_Reward_Time") != before) ++t.daily_claims;
    if (auto* menu = engine::find_object_of_type<game::main_menu>()) menu->Back();
}

/// The errands of one garage visit: the day's reward, a watched video, the install left running,
/// the next car and a few stages.
void garage_errands(engine::Engine& e, const SoakContent& content, Tally& t) {
    run_for(e, 0.5);  // the garage's start-up routine places the car and fills the bank
    game::main_menu* menu = engine::find_object_of_type<game::main_menu>();
    if (!menu) return;
    claim_day(t);
    const int cash = store().GetInt("Cash");
    menu->Watch_Video_Ad();
    if (store().GetInt("Cash") == cash + menu->video_ad_prize) ++t.adverts;
    finish_install(*menu, t);
    buy_next_car(*menu, content, t);
    buy_stages(*menu, t);
    run_for(e, 0.2);
}

/// Waits for a race of the active scene to start and then to pay out.
game::race_hud* wait_for_result(engine::Engine& e, double start_limit) {
    game::race_hud* hud = nullptr;
    const bool started = run_until(e, start_limit, [&] {
        hud = engine::find_object_of_type<game::race_hud>();
        return hud && !hud->Rewarded && e.scenes().active_scene() && e.scenes().active_scene()->started();
    });
    if (!started) return nullptr;
    const bool finished = run_until(e, 90, [&] {
        hud = engine::find_object_of_type<game::race_hud>();
        return hud && hud->Rewarded;
    });
    return finished ? hud : nullptr;
}

// A line every kMemoryEvery races, so a growth shows its shape: a quick rise that levels off is a
// cache filling, a steady slope is a leak.
void print_memory(std::ostream& out, int race) {
    out << "memory after race " << race << ": peak RSS " << peak_rss_kib() << " KiB, RSS "
        << current_rss_kib() << " KiB, heap in use " << heap_in_use_bytes() / 1024 << " KiB" << std::endl;
}

}  // namespace

std::optional<std::string> check_store(const game::ProgressStore& s, const SoakContent& content) {
    for (const char* key : {"Cash", "Car", "Level", "Exp", "Gem", "Prize", "StageCount", "GemPrice",
                            "StagePendingTotalTime", "NewGame", "NewLevel", "Daily_Reward_Day"})
        if (!reads_as_int(s, key)) return std::string("\"") + key + "\" does not read as a number";
    for (const char* key : {"StagePending", "StagePendingTime", "Last_Daily_Reward_Time"})
        if (!reads_as_string(s, key)) return std::string("\"") + key + "\" does not read as text";

    const int cash = s.GetInt("Cash");
    if (cash < 0) return "\"Cash\" is negative: " + std::to_string(cash);
    const int car = s.GetInt("Car");
    if (car < 0 || car >= static_cast<int>(content.cars.size()))
        return "\"Car\" is " + std::to_string(car) + ", outside the roster";
    if (s.GetInt(content.cars[car]) != 1) return "\"Car\" is " + content.cars[car] + ", which is not owned";

    for (const std::string& name : content.cars) {
        if (!reads_as_int(s, name)) return "\"" + name + "\" does not read as a number";
        for (const game::stages::StageKind& kind : game::stages::kinds()) {
            const std::string key = name + kind.name;
            if (!reads_as_int(s, key)) return "\"" + key + "\" does not read as a number";
            const int n = s.GetInt(key);
            if (n < 0 || n > game::stages::kMaxStage)
                return "\"" + key + "\" is " + std::to_string(n) + ", outside 0 to 5";
        }
    }
    for (const std::string& map : content.maps) {
        const std::string key = map + "progress";
        if (!reads_as_int(s, key)) return "\"" + key + "\" does not read as a number";
        const int n = s.GetInt(key);
        if (n < 0 || n > kMaxMapProgress)
            return "\"" + key + "\" is " + std::to_string(n) + ", outside 0 to 8";
    }
    if (!s.GetString("StagePending").empty() && !game::stages::read_moment(s.GetString("StagePendingTime")))
        return "\"StagePendingTime\" does not read back as a moment";
    if (s.HasKey("Last_Daily_Reward_Time") && !engine::parse_timestamp(s.GetString("Last_Daily_Reward_Time")))
        return "\"Last_Daily_Reward_Time\" does not read back as a moment";
    return std::nullopt;
}

long peak_rss_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // KiB on Linux
}

long current_rss_kib() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long pages = 0, resident = 0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

long long heap_in_use_bytes() {
    // Under the sanitizers malloc is theirs and mallinfo2 reads nothing; their allocator counts the
    // live blocks itself (freed blocks waiting in the quarantine are not counted).
    if (__sanitizer_get_current_allocated_bytes)
        return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
#else
    const struct mallinfo info = mallinfo();  // the web build's allocator has only the older call
#endif
    return static_cast<long long>(info.uordblks) + static_cast<long long>(info.hblkhd);
}

namespace {

// Back to the garage after race `i`, a day (or several) later now and then, and its errands; false (with
// the error printed) when the garage does not come back or leaves the store broken.
bool visit_garage(engine::Engine& e, const SoakContent& content, Tally& t, int i, std::ostream& out) {
    ++t.garage_visits;
    if (t.garage_visits % kVisitsPerMissedDays == 0)
        engine::Clock::advance(kMissedDays);
    else if (t.garage_visits % kVisitsPerDay == 0)
        engine::Clock::advance(kDay);
    if (auto* h = engine::find_object_of_type<game::race_hud>()) h->BackToGarage();
    if (!run_until(e, 30, [&] { return in_scene(e, "garage"); })) {
        out << "error: the garage never came back after race " << i << '\n';
        return false;
    }
    garage_errands(e, content, t);
    if (auto error = check_store(store(), content)) {
        out << "error: after the garage visit following race " << i << ": " << *error << '\n';
        return false;
    }
    return true;
}

void print_summary(engine::Engine& e, int races, const Tally& t, double start, std::ostream& out) {
    char summary[400];
    std::snprintf(summary, sizeof summary,
                  "soak: %d races (%d won, %d lost), %d next races, %d garage visits, %d cars bought, "
                  "%d stages bought, %d installs finished, %d daily claims, %d adverts, cash %d$, car %d, "
                  "%.0f s of game time",
                  races, t.wins, t.losses, t.next_races, t.garage_visits, t.cars_bought, t.stages_bought,
                  t.installs_finished, t.daily_claims, t.adverts, store().GetInt("Cash"),
                  store().GetInt("Car"), e.time().unscaled_time - start);
    out << summary << std::endl;
}

}  // namespace

int run_soak(engine::Engine& e, int races, std::ostream& out) {
    game::autopilot::find(true);
    if (!run_until(e, 30, [&] { return in_scene(e, "garage"); })) {
        out << "error: the garage never opened\n";
        return 3;
    }
    const SoakContent content = load_content();
    if (content.cars.empty() || content.maps.empty()) {
        out << "error: no roster or no maps\n";
        return 3;
    }
    Tally t;
    const double start = e.time().unscaled_time;
    bool in_garage = true;
    garage_errands(e, content, t);
    for (int i = 1; i <= races; ++i) {
        std::string map = "?";
        int level = 0;
        if (in_garage) {
            game::MapLevelManager* page = choose_level(level);
            if (!page) {
                out << "error: no open map\n";
                return 3;
            }
            map = page->mapName;
            page->OpenStartPopup(level);
            page->OnStartLevel();
        }
        game::race_hud* hud = wait_for_result(e, 30);
        if (!hud) {
            out << "error: race " << i << " did not finish\n";
            return 3;
        }
        if (!in_garage) map = e.scenes().active_scene()->name() + " (next race)";
        hud->Win ? ++t.wins : ++t.losses;
        char line[240];
        std::snprintf(line, sizeof line, "race %d: %s level %d %s prize %d$ time %.3f s cash %d$ car %d", i,
                      map.c_str(), level, hud->Win ? "WIN" : "LOSE", store().GetInt("Prize"), hud->timer,
                      store().GetInt("Cash"), store().GetInt("Car"));
        out << line << std::endl;
        if (auto error = check_store(store(), content)) {
            out << "error: after race " << i << ": " << *error << '\n';
            return 3;
        }
        if (i % kMemoryEvery == 0 || i == races) print_memory(out, i);
        if (i == races) break;

        // Every third race goes straight on to the next one; the others go back to the garage.
        in_garage = i % 3 != 1;
        if (!in_garage) {
            hud->NextRace();
            ++t.next_races;
            // The last race scene has none after it: the player goes back to the garage instead.
            const bool moved = run_until(e, 3, [&] {
                game::race_hud* h = engine::find_object_of_type<game::race_hud>();
                return h && !h->Rewarded;
            });
            if (!moved) in_garage = true;
        }
        if (in_garage && !visit_garage(e, content, t, i, out)) return 3;
    }
    print_summary(e, races, t, start, out);
    return 0;
}

}  // namespace app
