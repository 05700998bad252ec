#pragma once
// The scripted backend of Input: the automation runner's pointer and keyboard. Each press is a new
// finger, so a held control stays held while other taps happen, as with two real fingers.
#include <string>

#include "engine/core/math.h"

namespace engine {

class ScriptedInput {
  public:
    /// Puts a new finger down at `position` (output pixels); returns its id.
    int press(Vec2 position);
    void move(int finger, Vec2 position);
    void release(int finger, Vec2 position);
    /// Presses or releases a key by name; false when the name is not a key.
    bool key(const std::string& name, bool down);
    /// Text as an SDL text input event would bring it.
    void type(const std::string& utf8);

  private:
    int next_finger_ = 1000;  // clear of SDL's folded finger ids in practice and of the mouse
};

}  // namespace engine
