// The game's look on the engine's widgets: the engine draws sliders, text fields and the focus ring in
// neutral greys, and every one the game's screens build wears the palette instead (the paint screen's
// sliders keep their own clear tracks over the colour strips).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/focus_navigation.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "game/garage/garage_test_support.h"
#include "game/look/palette.h"

namespace {

namespace palette = game::palette;
using testing_support::GarageRig;

const std::set<std::string> kPaintSliders = {"SetHUE", "SetS", "SetV"};

void expect_palette_widgets(const std::string& screen) {
    const auto sliders = engine::find_objects_of_type_all<engine::Slider>();
    EXPECT_FALSE(sliders.empty()) << screen;
    for (const engine::Slider* s : sliders) {
        const bool paint = kPaintSliders.count(s->name()) > 0;
        const engine::Color clear{0, 0, 0, 0};
        EXPECT_EQ(s->track_color, paint ? clear : palette::kEdge) << screen << ": " << s->name();
        EXPECT_EQ(s->fill_color, paint ? clear : palette::kAccent) << screen << ": " << s->name();
        EXPECT_EQ(s->handle_color, palette::kText) << screen << ": " << s->name();
    }
    const auto fields = engine::find_objects_of_type_all<engine::InputField>();
    EXPECT_FALSE(fields.empty()) << screen;
    for (const engine::InputField* f : fields) {
        EXPECT_EQ(f->text_color, palette::kText) << screen << ": " << f->name();
        EXPECT_EQ(f->placeholder_color, palette::kMuted) << screen << ": " << f->name();
        EXPECT_EQ(f->background_color, palette::kPanel) << screen << ": " << f->name();
        EXPECT_EQ(f->edge_color, palette::kEdge) << screen << ": " << f->name();
        EXPECT_EQ(f->focus_color, palette::kAccent) << screen << ": " << f->name();
    }
    EXPECT_EQ(engine::FocusNavigator::instance().ring_color, palette::kCyan) << screen;
}

TEST(WidgetTheme, EverySliderFieldAndTheFocusRingWearThePalette) {
    engine::FocusNavigator::instance().ring_color = {1, 1, 1, 1};  // as a fresh program has it
    GarageRig rig;
    rig.start_garage();  // every garage screen is built with it
    expect_palette_widgets("garage");
}

}  // namespace
