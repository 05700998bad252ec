#pragma once
// AudioListener: the ears, usually on the camera. Its world position is where positioned sources are
// heard from; the master volume (the listener's gain) scales every sound.
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
  public:
    ~AudioListener() override;

    /// Master volume 0..1 (clamped). Usable with no listener object (adverts mute the game with it).
    static float volume();
    static void set_volume(float volume);
    /// The listener that positions are heard from: the one enabled most recently, or nullptr.
    static AudioListener* current();

    void on_enable() override;
    void on_disable() override;
    void late_update() override;

  private:
    void push_position();
};

}  // namespace engine
