// The rival you can read: its car and power on the start line, and after the finish the one line that
// says what decided the race (race_verdict.h), on the results and the slip.
#include <string>
#include <string_view>

#include "engine/ui/text.h"
#include "game/car/car.h"
#include "game/race/race_hud.h"
#include "game/race/race_hud_support.h"
#include "game/race/race_verdict.h"

namespace game {
namespace {

// The director names the opponent after its roster entry with this suffix.
constexpr std::string_view kBotSuffix = "_bot";

std::string roster_name(const std::string& object_name) {
    if (object_name.size() > kBotSuffix.size() &&
        object_name.compare(object_name.size() - kBotSuffix.size(), kBotSuffix.size(), kBotSuffix) == 0)
        return object_name.substr(0, object_name.size() - kBotSuffix.size());
    return object_name;
}

}  // namespace

void race_hud::show_rival() {
    if (!RivalLine) return;
    game::car* rival = opponent ? opponent->get_component<game::car>() : nullptr;
    // Only on the line: at green the cues take the top centre.
    const bool shown = rival && !time_trial && !Started && !Finish;
    race_hud_support::set_shown(RivalLine, shown);
    if (!shown) return;
    engine::Transform* caption = RivalLine->transform().find("Caption");
    auto* text = caption ? caption->game_object().get_component<engine::Text>() : nullptr;
    // Read every step until green: the opponent's own start-up sets its power after it appears.
    const std::string line = rival_line(roster_name(opponent->name()), rival->HP);
    if (text && text->text != line) text->text = line;
}

std::string race_hud::decided_line() const {
    if (time_trial) return "";
    return race_verdict(run, Win).line;
}

}  // namespace game
