#pragma once
// random_song: background music. When first active it picks one of `Songs`, each equally likely, sets
// it as the clip of the AudioSource on its own object (whose loop and volume settings stand) and plays
// it. A song may come as a recipe instead of a ready clip: a synthesized loop takes a few tenths of a
// second to compute, so the picked recipe goes to the sound bank (a worker, or the disk cache) and the
// song starts on the first frame after it is ready, without stalling the frames in between or the quit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sample_buffer.h"
#include "engine/core/component.h"

namespace game {

struct Song {
    std::shared_ptr<const engine::AudioClip> clip;     ///< ready to play, or empty while only a recipe
    std::string name;                                  ///< the clip's name when made from the recipe
    std::function<engine::SampleBuffer()> synthesize;  ///< pure: runs off the main thread
    std::string key = {};  ///< the sound bank's key for the recipe (its name when empty)
};

class random_song : public engine::Component {
  public:
    std::vector<Song> Songs;

    void start() override;
    /// Starts the picked song once its recipe has finished.
    void update() override;

    /// Index into `Songs` of the pick, or -1 before start (or with no songs).
    int picked() const { return picked_; }

  private:
    void play(const std::shared_ptr<const engine::AudioClip>& clip);
    int picked_ = -1;
    std::string pending_;  // the bank key of the song being made, or empty
};

}  // namespace game
