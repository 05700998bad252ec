// The top bar's labels (bank, level, experience) and the garage's watch-video grants of cash and
// experience.
#include <algorithm>
#include <string>

#include "engine/platform/application.h"
#include "game/garage/garage_support.h"
#include "game/garage/main_menu.h"
#include "game/look/bank_format.h"
#include "game/shell/store/saturating_grant.h"

namespace game {

using garage::store;

namespace {
constexpr int kExpPerLevel = 500;  // the next level needs the current level × 500
constexpr int kTopLevel = 50;
constexpr int kVideoExp = 500;
}  // namespace

void main_menu::ResetBank() {
    if (Bank) Bank->text = cash_text(store().GetInt("Cash"));
    if (Bank_Gem) Bank_Gem->text = std::to_string(store().GetInt("Gem"));
}

void main_menu::ResetLevel() {
    const int level = store().GetInt("Level");
    const int exp = store().GetInt("Exp");
    const int need = saturate_int(static_cast<int64_t>(level) * kExpPerLevel);  // an edited level
    if (LevelText) LevelText->text = std::to_string(level);
    if (ExpText) ExpText->text = std::to_string(exp) + "/" + std::to_string(need);
    if (ExpBar) {
        // An edited store may hold more than a level's worth; the bar never runs past its track.
        const float done =
            need > 0 ? std::clamp(static_cast<float>(exp) / static_cast<float>(need), 0.f, 1.f) : 0.f;
        ExpBar->set_scale({done, 1});
    }
}

void main_menu::Watch_Video_Ad() {
    Watch_Video_Ad_From("watch_video_button");
}

void main_menu::Watch_Video_Ad_From(const std::string& control) {
    refuse_without_video(control);
    request_advert(AdvertRequest::GarageCash);
    if (grants_at_once()) Watch_Video_Ad_Reward();
}

void main_menu::Watch_Video_Ad_XP() {
    refuse_without_video("Watch_Video_Ad_XP");
    request_advert(AdvertRequest::GarageXP);
    if (grants_at_once()) Watch_Video_Ad_Reward_XP();
}

void main_menu::Watch_Video_Ad_Reward() {
    add_int("Cash", video_ad_prize);
    ResetBank();
}

void main_menu::Watch_Video_Ad_Reward_XP() {
    ProgressStore& progress = store();
    const int level = progress.GetInt("Level");
    // In 64 bits: an edited save may hold any level or experience.
    const int64_t exp = static_cast<int64_t>(progress.GetInt("Exp")) + kVideoExp;
    const int64_t bar = static_cast<int64_t>(level) * kExpPerLevel;
    if (exp >= bar) {
        if (level >= kTopLevel) {
            progress.SetInt("Exp", saturate_int(bar));  // the bar stays full at the top level
        } else {
            add_int("Level", 1);
            progress.SetInt("Exp", 0);  // a grant raises one level at most; the surplus is dropped
        }
    } else {
        progress.SetInt("Exp", saturate_int(exp));
    }
    ResetLevel();
}

}  // namespace game
