/*
 * Describes the persistent manager as a name and a function that fills in a root object, so
 * calling global_manager_template adds no components by itself. Running the function attaches the
 * components in order, and the advert overlay is built on the ad_manager created in the same
 * statement. The function captures nothing, so the template can outlive the call that made it.
 */
#include "game/scenes/global_manager.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/ads/ad_manager.h"
#include "game/ads/advert_overlay.h"
#include "game/content/sound_bank.h"
#include "game/shell/boot/attribution_start.h"
#include "game/shell/boot/car_list.h"
#include "game/shell/boot/frame_time_display.h"
#include "game/shell/boot/game_manager.h"
#include "game/shell/boot/random_song.h"

namespace game {

engine::ObjectTemplate global_manager_template() {
    return {"global_manager", [](engine::GameObject& root) {
                root.add_component<CarList>();
                root.add_component<GameManager>();
                auto* music = root.add_component<engine::AudioSource>();
                music->set_loop(true);
                music->set_volume(kMusicVolume);
                music->set_group(engine::AudioGroup::Music);
                auto* songs = root.add_component<random_song>();
                for (int i = 0; i < kMusicLoopCount; ++i) {
                    engine::ClipRecipe song = music_recipe(i);
                    // The first field starts null and the recipe's make function is stored beside
                    // it, so filling the list does not synthesize the loops.
                    songs->Songs.push_back({nullptr, song.name, song.make, song.key});
                }
                root.add_component<attribution_start>();
                // The advert dispatcher and its video screen, which the garage and the races find by type.
                build_advert_overlay(root, *root.add_component<ad_manager>());
                build_frame_time_display(root);
            }};
}

}  // namespace game
