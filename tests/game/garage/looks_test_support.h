#pragma once
// The garage's looks screens on a headless garage: the input attached (fingers age with the frames, as
// in the game) and the garage started, with what the body kit, paint and rims tests read back.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "game/garage/garage_test_support.h"

namespace testing_support {

inline bool shows(engine::GameObject* obj) {
    return obj && obj->active_self();
}

inline int shown_index(const std::vector<engine::Ref<engine::GameObject>>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->active_self()) return static_cast<int>(i);
    return -1;
}

struct LooksRig : GarageRig {
    LooksRig() {
        engine::Input::attach(engine);  // fingers age with the frames, as in the game
        start_garage();
    }
    std::string car_name() { return stand_name(); }
    void open_hood() {
        menu().BodyTuning();
        menu().SetTuningPart("hood");
        run(0.05);
    }
};

}  // namespace testing_support
