#include "game/ads/advert_overlay.h"

#include <cmath>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_manager.h"
#include "game/look/palette.h"
#include "game/look/ui_kit.h"
#include "game/services/services.h"

namespace game {
namespace {

using namespace ui_kit;

constexpr int kOverlaySortOrder = 100;  // above the garage, the race HUD and the lobby

// A rect centred on its parent's centre, moved by `pos`.
engine::GameObject* centred_on(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                               engine::Vec2 size) {
    return pinned(parent, name, {0.5f, 0.5f}, pos, size);
}

// A spinner: dots around a circle, fading towards the tail, turned by the dispatcher.
engine::GameObject* dot_ring(engine::GameObject* parent, const std::string& name, float radius, int dots,
                             float dot_size, engine::Color color) {
    engine::GameObject* ring =
        rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2 * radius, 2 * radius});
    for (int i = 0; i < dots; ++i) {
        const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(dots);
        engine::GameObject* dot = rect(ring, "Dot" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {radius * std::cos(a), radius * std::sin(a)}, {dot_size, dot_size});
        fill(dot, with_alpha(color, 1 - 0.8f * static_cast<float>(i) / static_cast<float>(dots)),
             dot_size / 2, false);
    }
    return ring;
}

}  // namespace

void advert_overlay::update() {
    AdvertService* service = services().adverts.get();
    // Without a service this is false, which hides the cover and keeps the countdown below from
    // using a null pointer.
    const bool playing = service && service->is_showing();
    // Compared first so that set_active() is called only on a change, not on every update.
    if (cover && cover->active_self() != playing) cover->set_active(playing);
    if (playing && countdown) {
        // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when no time remains.
        const int left = static_cast<int>(std::ceil(service->remaining_seconds()));
        countdown->text = "REWARD IN " + std::to_string(left);
    }
}

void build_advert_overlay(engine::GameObject& parent, ad_manager& ads) {
    engine::GameObject* root = parent.create_child("AdvertOverlay");
    root->add_component<engine::Canvas>()->set_sort_order(kOverlaySortOrder);
    auto* overlay = root->add_component<advert_overlay>();

    engine::GameObject* cover = stretched(root, "AdvertCover");
    fill(cover, with_alpha(kNight, 0.96f));  // catches every tap while the video plays

    label(centred_on(cover, "AdvertTitle", {0, -260}, {1200, 90}), "REWARDED VIDEO", kTitle);
    ads.loading = dot_ring(cover, "loading", 100, 12, 26, kAccent);
    ads.loading2 = dot_ring(cover, "loading2", 56, 8, 16, kCyan);
    overlay->countdown = label(centred_on(cover, "AdvertCountdown", {0, 230}, {1000, 70}), "REWARD IN 5",
                               kButton, engine::TextAnchor::MiddleCenter, kCyan);
    label(centred_on(cover, "AdvertHint", {0, 320}, {1400, 50}), "Watch to the end to get your reward", kBody,
          engine::TextAnchor::MiddleCenter, kMuted);
    overlay->cover = cover;
    cover->set_active(false);
}

}  // namespace game
