// The local race lobby: a screen that keeps a bet and an address. It makes no connection and starts no
// race; the address is kept as text and never used as a path or a command.
#include <cmath>
#include <string>

#include "engine/ui/input_field.h"
#include "game/garage/garage_support.h"
#include "game/garage/main_menu.h"
#include "game/garage/refusal_note.h"
#include "game/look/bank_format.h"

namespace game {

using garage::store;

namespace {
constexpr size_t kShortestAddress = 5;  // characters
}

void main_menu::GoLocalRace() {
    MenuBool = false;
    LocalRaceMode = true;
    if (ip_connect) ip_connect->set_text_without_notify(store().GetString("LastIP"));
    if (Bet) Bet->text = cash_text(store().GetInt("Bet"));
    Click1();
}

void main_menu::SetBet(float bet) {
    // A bet above the cash is ignored (a NaN compares false and is ignored too).
    if (!(bet <= static_cast<float>(store().GetInt("Cash")))) return;
    store().SetIntFromFloat("Bet", bet);  // the store keeps the whole part
    if (Bet) Bet->text = cash_text(static_cast<long long>(std::round(bet)));
}

void main_menu::SetIP(const std::string& str) {
    ip = str;
    store().SetString("LastIP", str);
}

void main_menu::StartLobby() {
    // The lobby never connects: hosting says so rather than doing nothing.
    refuse("StartLobby", refusal_text("hosting a local race is not available yet"));
}

void main_menu::JoinLobby() {
    if (!State) return;
    const bool valid = ip && engine::utf8_length(*ip) >= kShortestAddress;
    State->text = valid ? "Joining..." : "IP is invalid!";
}

}  // namespace game
