#include "engine/platform/loop/still_frame_skip.h"

#include <cmath>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_painter.h"

namespace engine {
namespace {

// The share of the frame above which a change is drawn whole (and counts as movement).
constexpr float kMostDamage = 0.5f;

// The damage grown out to whole pixels.
RectF whole_pixels(RectF r) {
    const float x0 = std::floor(r.x), y0 = std::floor(r.y);
    return {x0, y0, std::ceil(r.x + r.w) - x0, std::ceil(r.y + r.h) - y0};
}

}  // namespace

StillFrameSkip::StillFrameSkip(SDL_Renderer* renderer) : kept_(renderer) {}

bool StillFrameSkip::draw(Renderer& renderer, SdlPainter& painter, Window& window) {
    painter.begin_frame();
    const RectF whole{0, 0, static_cast<float>(painter.width()), static_cast<float>(painter.height())};
    last_drawn_ = whole;
    if (unchecked_frames_ > 0) {
        --unchecked_frames_;
        window.take_redraw_request();  // drawn anyway
        kept_.forget();
        renderer.render(painter);
        shown_digest_ = kUnknownDigest;  // so no later frame is matched against an older picture
        return true;
    }
    FrameSignature signature(painter, &calls_);
    renderer.render(signature);
    const bool asked = window.take_redraw_request();
    const bool changed = signature.digest() != shown_digest_;
    if (!asked && !changed) {
        last_drawn_ = {};
        return false;
    }
    const bool kept = shown_digest_ != kUnknownDigest && kept_.holds_shown();
    const float frame = static_cast<float>(painter.width()) * static_cast<float>(painter.height());
    const std::optional<RectF> damage =
        kept && changed ? damage_between(shown_calls_, calls_, painter.width(), painter.height())
                        : std::nullopt;
    if (kept && !changed) {
        last_drawn_ = {};
        kept_.show();  // the same picture, asked for again (an exposed window)
    } else if (damage && damage->w * damage->h <= kMostDamage * frame && kept_.begin()) {
        last_drawn_ = whole_pixels(*damage);
        painter.begin_frame(last_drawn_);
        renderer.render(painter);
        kept_.show();
    } else {
        // A change from a known picture drawn whole is movement; the first frame after unchecked ones
        // only tells.
        if (changed && shown_digest_ != kUnknownDigest) unchecked_frames_ = kMovingFramesPerCheck - 1;
        if (kept_.begin()) {
            painter.begin_frame();
            renderer.render(painter);
            kept_.show();
        } else {
            renderer.render(painter);
        }
    }
    shown_digest_ = signature.digest();
    shown_calls_.swap(calls_);
    return true;
}

}  // namespace engine
