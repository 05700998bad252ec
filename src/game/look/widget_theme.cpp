#include "game/look/widget_theme.h"

#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "game/look/palette.h"

namespace game::look {

engine::Slider& themed(engine::Slider& slider) {
    slider.track_color = palette::kEdge;
    slider.fill_color = palette::kAccent;
    slider.handle_color = palette::kText;
    return slider;
}

engine::InputField& themed(engine::InputField& field) {
    field.text_color = palette::kText;
    field.placeholder_color = palette::kMuted;
    field.background_color = palette::kPanel;
    field.edge_color = palette::kEdge;
    field.focus_color = palette::kAccent;
    return field;
}

void theme_focus_ring() {
    engine::FocusNavigator::instance().ring_color = palette::kCyan;
}

void theme_touch_targets() {
    engine::EventSystem::instance().set_min_touch_size(kMinTouchSize);
}

}  // namespace game::look
