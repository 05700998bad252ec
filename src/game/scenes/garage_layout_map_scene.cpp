// A map page's picture: its race scene's own sky and strips, stood on one baseline as the race draws
// them, under a night wash so the ladder on top stays the thing to read; and the component that shows
// the picture of the page on screen.
#include "game/content/maps_data.h"
#include "game/maps/map_select.h"
#include "game/scenes/garage_layout.h"

namespace game::garage_layout {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kPixelsPerUnit = 80;  // reference pixels per world unit of the strips
constexpr float kBaseline = 190;      // the strips' floor, above the screen's bottom edge
constexpr float kCoverWidth = 2700;   // wide enough for a 21:9 screen (2560 × 1080 is 2370 wide)

}  // namespace

void scene_picture(GameObject* picture, const SceneArt& art) {
    fill(picture, kNight, 0, false);
    fill(stretched(picture, "sky"), kText, 0, false)->sprite = art.sky + ".svg";
    for (const ParallaxLayer& layer : art.layers) {
        const Vec2 tile{layer.size.x * kPixelsPerUnit, layer.size.y * kPixelsPerUnit};
        const std::string name = layer.art.substr(layer.art.find_last_of('/') + 1);
        GameObject* strip = rect(picture, name, {0.5f, 1}, {0.5f, 1}, {0, -kBaseline}, {kCoverWidth, tile.y});
        // The strip tiles: copies side by side from the centre out, as many as cover the width.
        const int copies = static_cast<int>(kCoverWidth / tile.x) + 2;
        for (int k = 0; k < copies; ++k) {
            const float x = (static_cast<float>(k) - static_cast<float>(copies - 1) / 2) * tile.x;
            fill(rect(strip, name + " " + std::to_string(k), {0.5f, 1}, {0.5f, 1}, {x, 0}, tile), kText, 0,
                 false)
                ->sprite = layer.art + ".svg";
        }
    }
    // The road under the strips, then the wash: darker at the top where the title sits.
    fill(rect(picture, "road", {0.5f, 1}, {0.5f, 1}, {0, 0}, {kCoverWidth, kBaseline}), kRoad, 0, false);
    fill(rect(picture, "kerb", {0.5f, 1}, {0.5f, 1}, {0, -kBaseline + 6}, {kCoverWidth, 12}), kKerb, 0,
         false);
    fill(stretched(picture, "Wash"), with_alpha(kNight, 0.6f), 0, false);
}

void MapBackdrops::late_update() {
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (!pictures[i]) continue;
        const bool shown =
            carousel && i < carousel->maps.size() && carousel->maps[i] && carousel->maps[i]->active_self();
        if (pictures[i]->active_self() != shown) pictures[i]->set_active(shown);
    }
}

}  // namespace game::garage_layout
