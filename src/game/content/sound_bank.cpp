/*
 * Maps each sound to a recipe (cache key, name and synthesis function) and keeps the one
 * ClipPreparation that turns recipes into clips. start_sound_preparation picks the cache folder
 * and queues everything but music; wait_for_prepared_sounds then asks for each clip on that same
 * list. The clip getters build the same recipe again and look it up in the bank, so a recipe's key
 * must depend on everything that shapes its samples.
 */
#include "game/content/sound_bank.h"

#include <cstdio>
#include <memory>

#include "game/content/race_sounds.h"

#ifndef REDLINE_SYNTH_DIGEST
// Without a digest from the build, keys end in "synth=unversioned" and stay the same when the
// synthesis code changes.
#define REDLINE_SYNTH_DIGEST "unversioned"
#endif

namespace game {
namespace {

struct Bank {
    // Tells the first start from a repeated one; by the folder alone, a first call with an empty
    // folder would look unchanged.
    bool started = false;
    std::string data_folder;
    std::unique_ptr<engine::ClipPreparation> clips = std::make_unique<engine::ClipPreparation>();
    std::vector<engine::ClipRecipe> prepared;  // every recipe queued at the start: all but music
};

Bank& bank() {
    static Bank instance;
    return instance;
}

engine::ClipRecipe recipe(const char* name, engine::SampleBuffer (*make)()) {
    return {versioned_sound_key(name), name, make};
}

}  // namespace

std::string versioned_sound_key(const std::string& what) {
    return what + " synth=" REDLINE_SYNTH_DIGEST;
}

engine::ClipRecipe clip_recipe(SoundId id) {
    switch (id) {
        case SoundId::TurboWhistle:
            return recipe("turbo", synth_turbo_whistle);
        case SoundId::BlowOff:
            return recipe("bov", synth_blow_off);
        case SoundId::Skid:
            return recipe("skid", synth_skid);
        case SoundId::NitrousHiss:
            return recipe("nitrous", synth_nitrous_hiss);
        case SoundId::Backfire:
            // synth_backfire has a seed parameter, so its address does not fit the pointer type;
            // the lambda calls it with the default seed.
            return recipe("backfire", [] { return synth_backfire(); });
        case SoundId::Click1:
            return recipe("click1", synth_click1);
        case SoundId::Tone1:
            return recipe("tone1", synth_tone1);
        case SoundId::ShiftNowBadge:
            return recipe("shift_now", synth_shift_now_badge);
        case SoundId::PerfectBadge:
            return recipe("perfect", synth_perfect_badge);
        case SoundId::LateBadge:
            return recipe("late", synth_late_badge);
        case SoundId::Music1:
            return music_recipe(0);
        case SoundId::Music2:
            return music_recipe(1);
    }
    return recipe("silence", [] { return engine::SampleBuffer{}; });
}

engine::ClipRecipe music_recipe(int index) {
    const std::string name = "music" + std::to_string(index + 1);
    return {versioned_sound_key(name), name, [index] { return synth_music_loop(index); }};
}

engine::ClipRecipe engine_loop_recipe(const EngineCharacter& character) {
    char key[160];
    // Nine significant digits tell any two different float values apart, so two voices share a key
    // only when all their parameters match.
    std::snprintf(key, sizeof key, "engine cylinders=%d roughness=%.9g brightness=%.9g seed=%u",
                  character.cylinders, static_cast<double>(character.roughness),
                  static_cast<double>(character.brightness), static_cast<unsigned>(character.seed));
    return {versioned_sound_key(key), "engine", [character] { return synth_engine_loop(character); }};
}

engine::ClipPreparation& sound_bank() {
    // The reference goes stale when start_sound_preparation switches to another folder, since that
    // replaces the object; fetch it anew instead of storing it.
    return *bank().clips;
}

void start_sound_preparation(const std::string& data_folder, const std::vector<EngineCharacter>& voices) {
    Bank& b = bank();
    if (!b.started || b.data_folder != data_folder) {
        // A new folder (a test's own, say) gets a bank of its own; clips already handed out live on.
        b.started = true;
        b.data_folder = data_folder;
        b.clips = std::make_unique<engine::ClipPreparation>(
            data_folder.empty() ? std::string() : data_folder + "/" + kSoundCacheFolder);
    }
    // The engine loops first: the garage's car needs its own at once, the race all of them.
    b.prepared.clear();
    for (const EngineCharacter& voice : voices) b.prepared.push_back(engine_loop_recipe(voice));
    // Counts through the enum's values, so Music2 must stay the last SoundId and the values must
    // have no gaps.
    for (int id = 0; id <= static_cast<int>(SoundId::Music2); ++id) {
        const auto sound = static_cast<SoundId>(id);
        if (sound != SoundId::Music1 && sound != SoundId::Music2) b.prepared.push_back(clip_recipe(sound));
    }
    for (int id = 0; id <= static_cast<int>(RaceSoundId::LoseSting); ++id)
        b.prepared.push_back(race_sound_recipe(static_cast<RaceSoundId>(id)));
    // Queued in list order, which is what puts the engine loops first.
    for (const engine::ClipRecipe& r : b.prepared) b.clips->add(r);
}

void wait_for_prepared_sounds() {
    for (const engine::ClipRecipe& r : bank().prepared) bank().clips->get(r);
}

std::shared_ptr<const engine::AudioClip> synthesized_clip(SoundId id) {
    return sound_bank().get(clip_recipe(id));
}

std::shared_ptr<const engine::AudioClip> engine_loop_clip(const EngineCharacter& character) {
    return sound_bank().get(engine_loop_recipe(character));
}

}  // namespace game
