#include "game/garage/refusal_note.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_geometry.h"
#include "game/look/bank_format.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/localization/run_time_text.h"

namespace game {

namespace {
constexpr float kShakeHertz = 9;
constexpr float kTwoPi = 6.2831853f;
constexpr float kUpperShare = 0.6f;   // a control centred above this share of the height gets the line below
constexpr float kGap = 16;            // reference units between the control and the line
constexpr float kTopBarBottom = 168;  // the line stays under the top bar
}  // namespace

void RefusalNote::say(const std::string& text, engine::GameObject* control) {
    if (refusal_text) refusal_text->text = text;
    if (refusal_pill) refusal_pill->set_active(true);
    shown_left_ = kShownSeconds;
    said_for_ = control;
    place_beside(control);
    auto* rt = control ? control->get_component<engine::RectTransform>() : nullptr;
    if (rt != shaken_.get()) {
        stop_shaking();
        shaken_ = rt;
        if (rt) shaken_base_x_ = rt->anchored_position.x;
    }
    shake_left_ = rt ? kShakeSeconds : 0;
}

bool RefusalNote::shaking(const engine::GameObject* control) const {
    return control && shake_left_ > 0 && shaken_ && &shaken_->game_object() == control;
}

void RefusalNote::place_beside(const engine::GameObject* control) {
    auto* pill = refusal_pill ? refusal_pill->get_component<engine::RectTransform>() : nullptr;
    if (!pill || !control) return;
    const engine::ObjectLayout at = engine::layout_of(*control);
    if (!at.ok) return;
    const engine::RectF r = engine::bounds(at.layout.to_canvas, at.layout.rect);
    const float canvas_h = engine::Canvas::reference_size().y, h = pill->size_delta.y;
    const bool upper = r.y + r.h / 2 < kUpperShare * canvas_h;
    const float top = upper ? r.y + r.h + kGap : r.y - kGap - h;
    pill->anchored_position.y = std::clamp(top, kTopBarBottom, canvas_h - h - kGap);
}

void RefusalNote::stop_shaking() {
    if (shaken_) shaken_->anchored_position.x = shaken_base_x_;
    shaken_ = nullptr;
    shake_left_ = 0;
}

void RefusalNote::update() {
    const float dt = engine::time().unscaled_delta_time;
    if (shown_left_ > 0) {
        shown_left_ -= dt;
        if (said_for_.get() && !said_for_->active_in_hierarchy()) shown_left_ = 0;
        if (shown_left_ <= 0 && refusal_pill) refusal_pill->set_active(false);
    }
    if (shake_left_ <= 0) return;
    shake_left_ -= dt;
    if (shake_left_ <= 0 || !shaken_) {
        stop_shaking();
        return;
    }
    // A fading side-to-side swing, back on its place at the end.
    const float elapsed = kShakeSeconds - shake_left_;
    const float fade = shake_left_ / kShakeSeconds;
    shaken_->anchored_position.x =
        shaken_base_x_ + kShakeReach * fade * std::sin(kTwoPi * kShakeHertz * elapsed);
}

std::string refusal_text(std::string_view english, const std::vector<std::string>& numbers) {
    std::string text(english);
    if (auto* words = engine::find_object_of_type<localization_manager>()) {
        text = words->translated(text);
    }
    if (text == english)  // untranslated: the source text in the buttons' upper case
        for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return fill_numbers(std::move(text), numbers);
}

}  // namespace game
