#include "game/ads/advert_overlay.h"

#include <cmath>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_manager.h"
#include "game/look/palette.h"
#include "game/services/services.h"

namespace game {
namespace {

constexpr int kOverlaySortOrder = 100;  // above the garage, the race HUD and the lobby

engine::GameObject* child_rect(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                               engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject* obj = parent->create_child(name);
    auto* rt = obj->add_component<engine::RectTransform>();
    rt->pivot = {0.5f, 0.5f};
    rt->place(anchor, pos, size);
    return obj;
}

engine::Text* text_on(engine::GameObject* obj, const std::string& text, float size, engine::Color color) {
    auto* t = obj->add_component<engine::Text>();
    t->text = text;
    t->font_size = size;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = color;
    return t;
}

// A spinner: dots around a circle, fading towards the tail, turned by the dispatcher.
engine::GameObject* dot_ring(engine::GameObject* parent, const std::string& name, float radius, int dots,
                             float dot_size, engine::Color color) {
    engine::GameObject* ring = child_rect(parent, name, {0.5f, 0.5f}, {0, 0}, {2 * radius, 2 * radius});
    for (int i = 0; i < dots; ++i) {
        const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(dots);
        engine::GameObject* dot =
            child_rect(ring, "Dot" + std::to_string(i), {0.5f, 0.5f},
                       {radius * std::cos(a), radius * std::sin(a)}, {dot_size, dot_size});
        auto* img = dot->add_component<engine::Image>();
        img->color = color;
        img->color.a = 1 - 0.8f * static_cast<float>(i) / static_cast<float>(dots);
        img->corner_radius = dot_size / 2;
        img->raycast_target = false;
    }
    return ring;
}

}  // namespace

void advert_overlay::update() {
    AdvertService* service = services().adverts.get();
    const bool playing = service && service->is_showing();
    if (cover && cover->active_self() != playing) cover->set_active(playing);
    if (playing && countdown) {
        const int left = static_cast<int>(std::ceil(service->remaining_seconds()));
        countdown->text = "REWARD IN " + std::to_string(left);
    }
}

void build_advert_overlay(engine::GameObject& parent, ad_manager& ads) {
    engine::GameObject* root = parent.create_child("AdvertOverlay");
    root->add_component<engine::Canvas>()->set_sort_order(kOverlaySortOrder);
    auto* overlay = root->add_component<advert_overlay>();

    engine::GameObject* cover = root->create_child("AdvertCover");
    cover->add_component<engine::RectTransform>()->stretch(0, 0, 0, 0);
    auto* shade = cover->add_component<engine::Image>();
    shade->color = palette::with_alpha(palette::kNight, 0.96f);  // catches every tap while the video plays

    text_on(child_rect(cover, "AdvertTitle", {0.5f, 0.5f}, {0, -260}, {1200, 90}), "REWARDED VIDEO", 72,
            palette::kText);
    ads.loading = dot_ring(cover, "loading", 100, 12, 26, palette::kAccent);
    ads.loading2 = dot_ring(cover, "loading2", 56, 8, 16, palette::kCyan);
    overlay->countdown = text_on(child_rect(cover, "AdvertCountdown", {0.5f, 0.5f}, {0, 230}, {1000, 70}),
                                 "REWARD IN 5", 44, palette::kCyan);
    text_on(child_rect(cover, "AdvertHint", {0.5f, 0.5f}, {0, 320}, {1400, 50}),
            "Watch to the end to get your reward", 34, palette::kMuted);
    overlay->cover = cover;
    cover->set_active(false);
}

}  // namespace game
