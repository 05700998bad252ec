#include "engine/platform/loop/still_frame_skip.h"

#include "engine/platform/window.h"
#include "engine/render/frame_signature.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_painter.h"

namespace engine {

bool StillFrameSkip::draw(Renderer& renderer, SdlPainter& painter, Window& window) {
    painter.begin_frame();
    if (unchecked_frames_ > 0) {
        --unchecked_frames_;
        window.take_redraw_request();  // drawn anyway
        renderer.render(painter);
        shown_digest_ = kUnknownDigest;  // so no later frame is matched against an older picture
        return true;
    }
    FrameSignature signature(painter);
    renderer.render(signature);
    const bool asked = window.take_redraw_request();
    const bool changed = signature.digest() != shown_digest_;
    if (!asked && !changed) return false;
    // A change from a known picture is movement; the first frame after unchecked ones only tells.
    if (changed && shown_digest_ != kUnknownDigest) unchecked_frames_ = kMovingFramesPerCheck - 1;
    renderer.render(painter);
    shown_digest_ = signature.digest();
    return true;
}

}  // namespace engine
