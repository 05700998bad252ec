// The results of a time trial: nothing is paid, counted or unlocked; the run is measured against the
// ghost and kept as the new ghost when it is faster.
#include <cmath>
#include <string>

#include "game/car/car.h"
#include "game/race/medal_line.h"
#include "game/race/race_hud.h"
#include "game/race/race_hud_support.h"
#include "game/shell/localization/run_time_text.h"

namespace game {
namespace {

using race_hud_support::set_shown;
using race_hud_support::three_decimals;

}  // namespace

void race_hud::trial_results() {
    set_shown(FinishTab, true);
    set_dialog_text("Dialog/state", "TIME TRIAL");
    set_dialog_text("Dialog/prize", "");
    set_dialog_text("Dialog/exp", "");
    set_dialog_text("Dialog/time", run_time_text("Total Time: # sec", {three_decimals(timer)}));
    // Measured on the quarter-mile times the screens show, the ghost's as its run showed it.
    if (ghost_time > 0 && ghost_quarter > 0) {
        const float margin = ghost_quarter - timer;
        if (std::fabs(margin) < 0.0005f)
            set_dialog_text("Dialog/margin", "LEVEL WITH THE GHOST");
        else
            set_dialog_text("Dialog/margin",
                            margin > 0 ? run_time_text("BEAT THE GHOST BY # s", {three_decimals(margin)})
                                       : run_time_text("THE GHOST WON BY # s", {three_decimals(-margin)}));
        Win = margin >= 0.0005f;
    } else {
        set_dialog_text("Dialog/margin", "NO GHOST YET");
        Win = false;
    }
    if (FinishSound) FinishSound->play();
    if (game::car* player = player_car()) keep_best_and_ghost(*player);
    // The medal lines of the results and the slip say how this run stands; the results' keeps its medal.
    if (FinishTab)
        for (MedalLine* line : FinishTab->get_components_in_children<MedalLine>(true))
            line->result_et = timer;
    // Another go or back to the garage; there is no prize to double.
    set_shown(double_reward_button, false);
    set_shown(NextRaceButton, true);
    set_shown(BackButton, true);
    Rewarded = true;
}

}  // namespace game
