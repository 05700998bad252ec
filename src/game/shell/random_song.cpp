#include "game/shell/random_song.h"

#include <chrono>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace game {

void random_song::start() {
    if (Songs.empty()) return;
    // The integer range leaves out its upper end, so every index, the last included, is equally likely.
    picked_ = engine::Random::range(0, static_cast<int>(Songs.size()));
    const Song& song = Songs[static_cast<size_t>(picked_)];
    if (song.clip)
        play(song.clip);
    else if (song.synthesize)
        pending_ = std::async(std::launch::async, song.synthesize);
}

void random_song::update() {
    if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // Clips are made on the main thread: the engine numbers them as they come.
    Song& song = Songs[static_cast<size_t>(picked_)];
    song.clip = engine::AudioClip::from_buffer(song.name, pending_.get());
    play(song.clip);
}

void random_song::play(const std::shared_ptr<const engine::AudioClip>& clip) {
    auto* source = get_component<engine::AudioSource>();
    if (!source || !clip) return;
    source->set_clip(clip);
    source->play();
}

}  // namespace game
