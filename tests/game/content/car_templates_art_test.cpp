// The SVG art: only what SDL2_image's rasteriser draws, at 100 px per unit, with sizes that match the data.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "engine/core/log.h"
#include "game/content/car_templates.h"
#include "game/content/data_paths.h"
#include "game/content/json_read.h"

namespace game {
namespace {

// The root tag's declared pixel size and the extent of its viewBox. The viewBox origin is not
// kept, because the checks below compare extents alone.
struct SvgSize {
    double width = 0, height = 0, vb_w = 0, vb_h = 0;
};

// Matches only when width, height and viewBox follow one another in that order, one space apart,
// with bare numbers, so width="120px" gives nullopt. For width="120" height="40" viewBox="-5 0 120
// 40" the result is 120, 40, 120, 40; groups 3 and 4 are the origin and are skipped.
std::optional<SvgSize> root_size(const std::string& text) {
    static const std::regex root(
        R"re(<svg [^>]*width="([0-9.]+)" height="([0-9.]+)" viewBox="(-?[0-9.]+) (-?[0-9.]+) ([0-9.]+) ([0-9.]+)")re");
    std::smatch m;
    if (!std::regex_search(text, m, root)) return std::nullopt;
    return SvgSize{std::stod(m[1]), std::stod(m[2]), std::stod(m[5]), std::stod(m[6])};
}

// A file that cannot be read becomes an empty string, which has no root tag, so callers fail at
// their size check.
std::string read(const std::filesystem::path& p) {
    std::string error;
    return json_read::read_file(p, error).value_or("");
}

TEST(ShippedArt, EveryFileUsesOnlyWhatTheRasteriserDrawsAtOneHundredPixelsPerUnit) {
    int files = 0;
    for (const char* folder : {"cars", "wheels", "decals", "scenes", "garage", "ui", "effects"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(content_root() / "assets" / folder)) {
            if (entry.path().extension() != ".svg") continue;
            ++files;
            const std::string text = read(entry.path());
            SCOPED_TRACE(entry.path().string());
            const auto size = root_size(text);
            ASSERT_TRUE(size) << "the root needs width, height and viewBox";
            // Equal width and viewBox width mean one drawing unit is one pixel, with no hidden
            // scale.
            EXPECT_EQ(size->width, size->vb_w);
            EXPECT_EQ(size->height, size->vb_h);
            for (const char* banned : {"<text", "<filter", "<mask", "<clipPath", "class=", "<style", "<use",
                                       "<pattern", "<image", "filter="})
                EXPECT_EQ(text.find(banned), std::string::npos) << banned;
            // nanosvg reads bounding-box gradient coordinates only as percentages.
            static const std::regex bbox_gradient(
                R"re(<(linear|radial)Gradient (?![^>]*userSpaceOnUse)[^>]*>)re");
            // The lookahead picks gradients without userSpaceOnUse. In those, x1="0.5" fails and
            // x1="50%" passes, because the pattern wants the closing quote right after the digits.
            for (auto it = std::sregex_iterator(text.begin(), text.end(), bbox_gradient);
                 it != std::sregex_iterator(); ++it) {
                static const std::regex plain_coord(R"re(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)="-?[0-9.]+")re");
                EXPECT_FALSE(std::regex_search(it->str(), plain_coord)) << it->str();
            }
        }
    }
    // Without a minimum, folders holding no SVG files would pass with nothing checked.
    EXPECT_GT(files, 200);
}

TEST(ShippedArt, CarSpritesHaveTheSizeOfTheirPictures) {
    engine::Log::set_echo(false);
    const auto cars = load_car_templates(data_path("cars.json"));
    ASSERT_TRUE(cars.ok()) << cars.error;
    for (const CarTemplateData& c : *cars) {
        std::vector<const SpriteArt*> sprites = {&c.art.body, &c.art.glass, &c.art.gloss, &c.art.mask,
                                                 &c.art.shadow};
        for (const PartSlot& slot : c.parts)
            for (const PartAlternative& a : slot.alternatives) sprites.push_back(&a.sprite);
        for (const SpriteArt* s : sprites) {
            const auto size = root_size(read(asset_path(s->art)));
            ASSERT_TRUE(size) << s->art;
            // The tolerance covers rounding to whole pixels: a size of 4.256 units is 425.6 px and
            // fits a picture 426 px wide, 0.4 off.
            EXPECT_NEAR(s->size.x * 100, size->width, 0.6) << s->art;
            EXPECT_NEAR(s->size.y * 100, size->height, 0.6) << s->art;
        }
        const auto wheel = root_size(read(asset_path(c.wheels.tyre)));
        ASSERT_TRUE(wheel);
        EXPECT_NEAR(c.wheels.art_size * 100, wheel->width, 0.6);
    }
}

}  // namespace
}  // namespace game
