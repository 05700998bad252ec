#include "game/shell/boot/random_song.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/content/sound_bank.h"

namespace game {

void random_song::start() {
    if (Songs.empty()) return;
    // The integer range leaves out its upper end, so every index, the last included, is equally likely.
    picked_ = engine::Random::range(0, static_cast<int>(Songs.size()));
    const Song& song = Songs[static_cast<size_t>(picked_)];
    if (song.clip)
        play(song.clip);
    else if (song.synthesize) {
        pending_ = song.key.empty() ? song.name : song.key;
        sound_bank().add({pending_, song.name, song.synthesize});
    }
}

void random_song::update() {
    if (pending_.empty()) return;
    const Song& song = Songs[static_cast<size_t>(picked_)];
    if (!sound_bank().is_queued(pending_))  // the bank started afresh (a new data folder): ask again
        sound_bank().add({pending_, song.name, song.synthesize});
    auto clip = sound_bank().ready(pending_);
    if (!clip) return;
    pending_.clear();
    Songs[static_cast<size_t>(picked_)].clip = clip;
    play(clip);
}

void random_song::play(const std::shared_ptr<const engine::AudioClip>& clip) {
    auto* source = get_component<engine::AudioSource>();
    if (!source || !clip) return;
    source->set_clip(clip);
    source->play();
}

}  // namespace game
