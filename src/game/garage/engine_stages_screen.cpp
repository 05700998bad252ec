// The engine stage screen and the timed install: prices and gains, buying and lowering a stage, the
// install held in the progress store ("StagePending" and its moment, duration and gem price), its
// once-a-second countdown on the two badges, and finishing it by time, gems or an advert.
#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ads/ad_manager.h"
#include "game/car/car.h"
#include "game/garage/engine_stages.h"
#include "game/garage/garage_support.h"
#include "game/garage/main_menu.h"
#include "game/garage/refusal_note.h"
#include "game/look/bank_format.h"
#include "game/rewards/notification_manager.h"
#include "game/shell/localization/run_time_text.h"
#include "game/shell/store/saturating_grant.h"

namespace game {

using garage::show;
using garage::store;

namespace {

engine::Text* text_child(const engine::Ref<engine::GameObject>& badge, const char* name) {
    if (!badge) return nullptr;
    engine::Transform* t = badge->transform().find(name);
    return t ? t->game_object().get_component<engine::Text>() : nullptr;
}

void show_parent(const engine::Ref<engine::Text>& label, bool shown) {
    if (!label) return;
    if (engine::Transform* row = label->transform().parent()) row->game_object().set_active(shown);
}

// Whether a stored stage key names a car of the roster and one of the eleven kinds.
bool is_stage_key(const std::string& key, const std::vector<engine::ObjectTemplate>& roster) {
    for (const engine::ObjectTemplate& car : roster)
        for (const stages::StageKind& kind : stages::kinds())
            if (key == car.name + kind.name) return true;
    return false;
}

}  // namespace

void main_menu::GoStages(const std::string& kind) {
    StagePart = kind;
    show_stage_kind();
    Click1();
}

void main_menu::show_stage_kind() {
    const stages::StageKind* kind = stages::find_kind(StagePart);
    if (!kind || !car) return;
    ProgressStore& progress = store();
    const int n = progress.GetInt(car->name() + StagePart);
    stage = n;
    price = stages::stage_price(progress.GetInt("Car"), *kind, n);
    if (stage_price) stage_price->text = cash_text(price);
    if (stage_hp) stage_hp->text = stages::gain_text(*kind, n);
    EngineBool = false;
    StagesMode = true;
    const bool more = n < stages::kMaxStage;
    show_parent(stage_price, more);
    show_parent(stage_hp, more || stages::gain_row_always_shown(*kind));
    LoadStages();
}

void main_menu::LoadStages() {
    if (stages) {
        const int n = stage;
        engine::Transform& row = stages->transform();
        for (int i = 0; i < row.child_count(); ++i) row.child(i)->game_object().set_active(i < n);
    }
    if (game::car* c = stand_car()) c->LoadEnginePower();
    if (car_info) car_info->text = GetCarHpText(car.get());
}

void main_menu::UpStage() {
    if (!car) return;
    ProgressStore& progress = store();
    if (!progress.GetString("StagePending").empty()) {  // one install at a time, in the whole game
        refuse("UpStage", refusal_text("one install at a time"));
        return;
    }
    const int n = progress.GetInt(car->name() + StagePart);
    const stages::StageKind* kind = stages::find_kind(StagePart);
    if (n > stages::kMaxStage - 1 || !kind) return;  // + BUY is drawn disabled at stage 5
    // The price of the count as it stands now: an install that finished since the screen was drawn
    // has moved it on.
    price = stages::stage_price(progress.GetInt("Car"), *kind, n);
    if (progress.GetInt("Cash") < price) {
        refuse_cash("UpStage", price);
        return;
    }

    progress.SetInt("Cash", progress.GetInt("Cash") - price);
    ResetBank();
    progress.SetString("StagePending", car->name() + StagePart);
    time_now = engine::Clock::now();
    progress.SetString("StagePendingTime", engine::format_timestamp(time_now));
    progress.SetInt("GemPrice", n + 1);
    const int purchases_before = progress.GetInt("StageCount");
    const int minutes = stages::install_minutes(n, purchases_before <= 0);
    add_int("StageCount", 1);
    progress.SetInt("StagePendingTotalTime", minutes);
    // A gem for every fifth stage bought: the only way gems come in.
    if ((static_cast<int64_t>(purchases_before) + 1) % stages::kPurchasesPerGem == 0) {
        add_int("Gem", 1);
        ResetBank();
    }
    if (minutes >= 1) schedule_install_reminder(minutes);
    Check_Pending_Stage();
    refresh_stage_screen();
}

void main_menu::DownStage() {
    if (!car) return;
    ProgressStore& progress = store();
    const int n = progress.GetInt(car->name() + StagePart);
    const stages::StageKind* kind = stages::find_kind(StagePart);
    if (n <= 0 || !kind) return;  // − is drawn disabled at stage 0
    // Stage n comes off with no refund; getting it back is buying stage n again at count n − 1.
    const int back_price = stages::stage_price(progress.GetInt("Car"), *kind, n - 1);
    const int back_minutes = stages::install_minutes(n - 1, progress.GetInt("StageCount") <= 0);
    if (remove_stage_title)
        remove_stage_title->text = refusal_text("remove # stage #?", {kind->title, std::to_string(n)});
    if (remove_stage_text)
        remove_stage_text->text =
            back_minutes > 0 ? refusal_text("no refund: getting it back costs # and a #-minute install.",
                                            {cash_text(back_price), std::to_string(back_minutes)})
                             : refusal_text("no refund: getting it back costs #.", {cash_text(back_price)});
    show(remove_stage_confirm, true);
    Click1();
}

void main_menu::ConfirmDownStage() {
    show(remove_stage_confirm, false);
    if (!car) return;
    ProgressStore& progress = store();
    const std::string key = car->name() + StagePart;
    const int n = progress.GetInt(key);
    if (n <= 0) return;
    progress.SetInt(key, n - 1);  // free and at once; a running install adds to whatever count it finds
    refresh_stage_screen();
}

void main_menu::CancelDownStage() {
    show(remove_stage_confirm, false);
    Tone1();
}

void main_menu::refresh_stage_screen() {
    show_stage_kind();
    if (game::car* c = stand_car()) c->LoadRims(store().GetInt(car->name() + "Rims"));
    Click1();
}

void main_menu::Check_Pending_Stage() {
    ProgressStore& progress = store();
    const std::string key = progress.GetString("StagePending");
    if (key.empty()) {
        show(pending_part_tab, false);
        show(pending_part_tab_stages, false);
        return;
    }
    if (!cars.empty() && !is_stage_key(key, cars)) {
        // Written by something else: there is nothing to install it on, so the install is dropped.
        engine::log_line("pending install ", key, " is not a stage of any car; dropped");
        progress.SetString("StagePending", "");
        penging_part = false;
        show(pending_part_tab, false);
        show(pending_part_tab_stages, false);
        return;
    }
    time_now = engine::Clock::now();
    const std::optional<int64_t> moment = stages::read_moment(progress.GetString("StagePendingTime"));
    if (!moment) {
        // A moment that does not read back cannot be waited for: the install finishes now.
        engine::log_line("pending install time \"", progress.GetString("StagePendingTime"),
                         "\" unreadable; finished");
        Pending_Part_Installed();
        return;
    }
    const int total = std::clamp(progress.GetInt("StagePendingTotalTime"), 0, stages::kLongestInstallMinutes);
    const double elapsed_minutes = static_cast<double>(time_now - *moment) / 60.0;
    if (elapsed_minutes >= total) {
        Pending_Part_Installed();
        return;
    }
    penging_part = true;
    pending_timer = 0;
    show(pending_part_tab, true);
    show(pending_part_tab_stages, true);
}

void main_menu::pending_install_step() {
    if (!penging_part) return;
    if (pending_timer > 0) {
        pending_timer -= engine::Time::kFixedDeltaTime;
        return;
    }
    ProgressStore& progress = store();
    time_now = engine::Clock::now();
    const std::optional<int64_t> moment = stages::read_moment(progress.GetString("StagePendingTime"));
    const int total = std::clamp(progress.GetInt("StagePendingTotalTime"), 0, stages::kLongestInstallMinutes);
    const int64_t left = moment ? *moment + total * 60 - time_now : 0;
    // The clock reads whole seconds and the moment now lies somewhere inside the second it reads, so
    // the time really left is under `left`: cut, it shows one second less.
    write_pending_badges(left - 1);
    if (left < 2) Check_Pending_Stage();
    pending_timer = 1;
}

void main_menu::write_pending_badges(int64_t seconds_left) {
    const std::string countdown = stages::time_left_text(seconds_left);
    const std::string gems = std::to_string(store().GetInt("GemPrice"));
    for (const auto* badge : {&pending_part_tab, &pending_part_tab_stages}) {
        if (engine::Text* t = text_child(*badge, "Text")) t->text = countdown;
        if (engine::Text* t = text_child(*badge, "gem")) t->text = gems;
    }
}

void main_menu::Pending_Part_Installed() {
    ProgressStore& progress = store();
    const std::string key = progress.GetString("StagePending");
    if (!key.empty())
        progress.SetInt(key, std::min(saturate_int(int64_t{progress.GetInt(key)} + 1), stages::kMaxStage));
    progress.SetString("StagePending", "");
    if (StagesMode) {
        show_stage_kind();  // the kind on screen may be the one installed: its price and rows move on
    } else {
        if (car && !StagePart.empty()) stage = progress.GetInt(car->name() + StagePart);
        LoadStages();
    }
    penging_part = false;
    show(pending_part_tab, false);
    show(pending_part_tab_stages, false);
    show(pending_part_done, true);
}

void main_menu::Pending_Ad_Watched() {
    Pending_Part_Installed();
}

void main_menu::Pay_Gems_UpStage() {
    ProgressStore& progress = store();
    if (progress.GetString("StagePending").empty()) return;
    const int gem_price = progress.GetInt("GemPrice");
    if (progress.GetInt("Gem") < gem_price) {
        const long long short_by = static_cast<long long>(gem_price) - progress.GetInt("Gem");
        refuse("Pay_Gems_UpStage", refusal_text("not enough gems: # more", {std::to_string(short_by)}));
        return;
    }
    Pending_Part_Installed();
    progress.SetInt("Gem", progress.GetInt("Gem") - gem_price);
    ResetBank();
}

void main_menu::Watch_Ad_Pending() {
    if (store().GetString("StagePending").empty()) return;
    refuse_without_video("Watch_Ad_Pending");
    if (grants_at_once()) {
        Pending_Part_Installed();
        return;
    }
    // The dispatcher calls Pending_Part_Installed when the "PENDING_PART" video pays out.
    if (!ads_manager) return;
    ads_manager->pendingPartAd();
}

void main_menu::Alert_OK() {
    show(pending_part_done, false);
}

void main_menu::Reset_Car_Power() {
    game::car* c = stand_car();
    if (!c) return;
    c->LoadEnginePower();
    std::string name = car->name();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    if (car_info) car_info->text = run_time_text("CAR: # - #HP", {name, garage::short_float(c->HP)});
}

void main_menu::schedule_install_reminder(int minutes) {
    if (auto* reminders = engine::find_object_of_type<notification_manager>())
        reminders->CustomNotification(std::chrono::minutes(minutes), "Your Part was installed!",
                                      "Tap to try");
}

}  // namespace game
