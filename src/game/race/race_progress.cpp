#include "game/race/race_progress.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game/race/ghost.h"
#include "game/race/race_hud.h"

namespace game {

void race_progress::place(engine::RectTransform* marker, float share) const {
    if (marker) marker->anchored_position.x = track_left + track_width * share;
}

Ghost* race_progress::find_ghost() {
    // The director spawns the ghost before the first step; one look is enough.
    if (!looked_for_ghost_) {
        looked_for_ghost_ = true;
        ghost_ = engine::find_object_of_type<Ghost>();
    }
    return ghost_.get();
}

void race_progress::fixed_update() {
    if (!hud || !hud->car) return;
    // From the start line the cars stood at to the finish mark; before green the run has no start yet.
    const float start = hud->run.empty() ? hud->car->transform().position().x : hud->run.start_x;
    const float length = hud->finish_mark() - start;
    auto share_of = [&](float x) { return length > 0 ? std::clamp((x - start) / length, 0.f, 1.f) : 0.f; };
    player_share = share_of(hud->car->transform().position().x);
    place(player_marker.get(), player_share);

    bool has_rival = false;
    if (hud->opponent) {
        opponent_share = share_of(hud->opponent->transform().position().x);
        has_rival = true;
    } else if (Ghost* ghost = find_ghost()) {
        opponent_share = share_of(ghost->x());
        has_rival = true;
        if (opponent_caption && opponent_caption->text != "GHOST") opponent_caption->text = "GHOST";
    }
    if (opponent_marker) {
        engine::GameObject& obj = opponent_marker->game_object();
        if (obj.active_self() != has_rival) obj.set_active(has_rival);
        place(opponent_marker.get(), opponent_share);
    }
}

}  // namespace game
