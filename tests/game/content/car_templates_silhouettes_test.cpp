// Each car of the roster has a shape of its own. The cars start white, so the outline is what tells them
// apart: every car's filled outline (its paint mask with the stock bumpers, rasterised from the shipped art
// and placed at the car's root) must overlap every other car's by less than kMaxOverlap (intersection over
// union). The bodies share wheels, sills and arches, so even a wagon and a supercar overlap near 0.6; the
// earlier roster of one sedan drawn eight ways had pairs at 0.87 to 0.89, the present one peaks at 0.85.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/content/car_templates.h"
#include "game/content/data_paths.h"

namespace game {
namespace {

constexpr float kMaxOverlap = 0.86f;

// A boolean picture of the car in car units: 1 cell = 0.02 units, x from -5.5, y from -2.5.
constexpr int kCols = 550, kRows = 250;
constexpr float kCell = 0.02f, kLeft = -5.5f, kBottom = -2.5f;

struct Outline {
    std::string name;
    std::vector<bool> filled = std::vector<bool>(kCols * kRows, false);
    int area() const { return static_cast<int>(std::count(filled.begin(), filled.end(), true)); }
};

// Paints the opaque pixels of one sprite into the outline; false when the file does not rasterise.
bool add_sprite(Outline& out, const SpriteArt& art) {
    const std::string path = asset_path(art.art).string();
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(file, 0, 0);
    SDL_RWclose(file);
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    const float x0 = art.pos.x - art.size.x / 2, y1 = art.pos.y + art.size.y / 2;
    const auto* pixels = static_cast<const Uint8*>(s->pixels);
    for (int j = 0; j < s->h; ++j)
        for (int i = 0; i < s->w; ++i) {
            if (pixels[j * s->pitch + i * 4 + 3] < 128) continue;
            const float x = x0 + (i + 0.5f) * art.size.x / s->w;
            const float y = y1 - (j + 0.5f) * art.size.y / s->h;
            const int col = static_cast<int>((x - kLeft) / kCell),
                      row = static_cast<int>((y - kBottom) / kCell);
            if (col >= 0 && col < kCols && row >= 0 && row < kRows) out.filled[row * kCols + col] = true;
        }
    SDL_FreeSurface(s);
    return true;
}

float overlap(const Outline& a, const Outline& b) {
    int both = 0, either = 0;
    for (size_t k = 0; k < a.filled.size(); ++k) {
        both += a.filled[k] && b.filled[k];
        either += a.filled[k] || b.filled[k];
    }
    return either ? static_cast<float>(both) / static_cast<float>(either) : 1.f;
}

TEST(CarSilhouettes, NoTwoCarsShareAnOutline) {
    engine::Log::set_echo(false);
    const auto cars = load_car_templates(data_path("cars.json"));
    ASSERT_TRUE(cars.ok()) << cars.error;
    ASSERT_EQ(cars->size(), 8u);
    std::vector<Outline> outlines;
    for (const CarTemplateData& c : *cars) {
        Outline o{c.name};
        ASSERT_TRUE(add_sprite(o, c.art.mask)) << c.art.mask.art;
        for (PartKind kind : {PartKind::FrontBumper, PartKind::RearBumper})
            ASSERT_TRUE(add_sprite(o, c.part(kind).alternatives.at(0).sprite)) << c.name;
        ASSERT_GT(o.area(), 20000) << c.name << ": the outline is nearly empty";
        outlines.push_back(std::move(o));
    }
    for (size_t a = 0; a < outlines.size(); ++a)
        for (size_t b = a + 1; b < outlines.size(); ++b) {
            const float iou = overlap(outlines[a], outlines[b]);
            EXPECT_LT(iou, kMaxOverlap)
                << outlines[a].name << " and " << outlines[b].name << " overlap " << iou;
        }
}

}  // namespace
}  // namespace game
