// The race's bindings as kept in the plain settings: a key kept as its number by an earlier build (its
// SDL keycode) reads back as the same key with the same caption, a new binding is kept as that same
// number, and a number that is no key or button falls back to the default.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/game_controllers.h"
#include "engine/input/keys.h"
#include "game/shell/store/control_bindings.h"
#include "game/shell/store/plain_prefs.h"

namespace {

using engine::Key;
using game::RaceAction;

TEST(ControlBindings, KeysAndButtonsKeptByEarlierBuildsReadBackTheSame) {
    auto& prefs = game::PlainPrefs::instance();
    struct KeyCase {
        int stored;
        Key key;
        const char* caption;
    };
    const KeyCase keys[] = {
        {32, Key::Space, "SPACE"},
        {113, Key::Q, "Q"},
        {1073742049, Key::LeftShift, "LEFT SHIFT"},
        {1073741892, Key::F11, "F11"},
        {1073741906, Key::Up, "UP"},
        {1073742052, Key::RightCtrl, "RIGHT CTRL"},
        {0, Key::Space, "SPACE"},
        {-7, Key::Space, "SPACE"},  // no key: the default
    };
    for (const KeyCase& c : keys) {
        prefs.SetInt("bind_gas_key", c.stored);
        EXPECT_EQ(game::binding(RaceAction::Gas).key, c.key) << c.stored;
        EXPECT_EQ(game::key_caption(game::binding(RaceAction::Gas).key), c.caption) << c.stored;
    }
    game::set_key_binding(RaceAction::Gas, Key::LeftShift);
    EXPECT_EQ(prefs.GetInt("bind_gas_key"), 1073742049) << "kept as the number earlier builds read";

    struct PadCase {
        int stored, input;
        const char* caption;
    };
    const PadCase pads[] = {
        {0, engine::kPadA, "A"},
        {10, engine::kPadRightShoulder, "RIGHT SHOULDER"},
        {101, engine::kPadRightTrigger, "RIGHT TRIGGER"},
        {55, engine::kPadA, "A"},  // no button: the default
    };
    for (const PadCase& c : pads) {
        prefs.SetInt("bind_gas_pad", c.stored);
        EXPECT_EQ(game::binding(RaceAction::Gas).pad, c.input) << c.stored;
        EXPECT_EQ(engine::GameControllers::caption(game::binding(RaceAction::Gas).pad), c.caption)
            << c.stored;
    }
    prefs.DeleteKey("bind_gas_key");
    prefs.DeleteKey("bind_gas_pad");
}

}  // namespace
