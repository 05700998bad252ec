#pragma once
// The race's controls on the keyboard and on game controllers: one key and one controller button per
// action, changeable on the settings' Controls page and kept as plain settings ("bind_gas_key",
// "bind_gas_pad", ...; a key as its number, engine::key_number, a button as the controller input number). The
// right trigger also holds the gas, X also shifts up and the left trigger also holds nitrous, whatever the
// bindings say. The keys act on the desktop platforms (0, 1, 2, 7); controllers everywhere.
#include <string>

#include "engine/input/keys.h"

namespace game {

enum class RaceAction { Gas = 0, ShiftUp, ShiftDown, Nitrous };
inline constexpr RaceAction kRaceActions[] = {RaceAction::Gas, RaceAction::ShiftUp, RaceAction::ShiftDown,
                                              RaceAction::Nitrous};

struct Binding {
    engine::Key key = engine::Key::Unknown;
    int pad = -1;  ///< an engine::PadInput value
};

/// "gas", "shift_up", "shift_down", "nitrous": the plain keys' middle part and the controls' names.
const char* action_name(RaceAction action);
/// Space / A, Left Shift / right shoulder, Left Ctrl / left shoulder, N / B.
Binding default_binding(RaceAction action);
/// The stored binding (the default for what is not stored or is unknown).
Binding binding(RaceAction action);
void set_key_binding(RaceAction action, engine::Key key);
void set_pad_binding(RaceAction action, int pad_input);

/// Held now / pressed this frame, by its key, its button or its fixed alternate.
bool action_held(RaceAction action);
bool action_down(RaceAction action);

/// Captions for the Controls page ("SPACE", "LEFT SHIFT", "A", "RIGHT SHOULDER").
std::string key_caption(engine::Key key);

}  // namespace game
