#pragma once
// The still-frame skip: a still screen idles. Each frame is first walked through a FrameSignature, and
// when it would draw exactly what the window shows already (and the system asked for no redraw) it is
// neither drawn nor presented. With software rendering or a virtual display, drawing is most of a
// frame's cost; in a phone's browser it is the battery the GPU spends on a screen that does not change.
// In the browser too: a canvas that is not drawn in a frame keeps showing its last picture, and the
// page's compositor has nothing new to do (a resize, which clears the canvas, comes as a redraw request).
//
// While the picture moves (a race, an animation) drawing is certain, so the walk that could spare it is
// made only every kMovingFramesPerCheck frames: a screen that stops moving is found still within that
// many frames, and a race does not walk its scene twice a frame.
//
// A frame that changes only a part of the picture (a loading bar, a countdown, a figure counting up)
// is compared with the shown one call by call, and only the part that differs is drawn again, into a
// kept copy of the window's picture that is then shown whole: a small change costs its own pixels and
// one copy, not the whole frame, and is not taken for movement.
#include <cstdint>
#include <vector>

#include "engine/render/frame_signature.h"
#include "engine/render/retained_frame.h"

struct SDL_Renderer;

namespace engine {

class Renderer;
class SdlPainter;
class Window;

class StillFrameSkip {
  public:
    static constexpr int kMovingFramesPerCheck = 16;

    /// `renderer` is the window's, which the painter draws on.
    explicit StillFrameSkip(SDL_Renderer* renderer);

    /// Draws this frame through `painter` unless it is the one the window shows already (or the
    /// window asks for a redraw, a request this takes). True when it was drawn and is to be presented.
    bool draw(Renderer& renderer, SdlPainter& painter, Window& window);
    /// The part of the window the last draw() drew: the whole frame, the part that changed, or nothing.
    RectF last_drawn() const { return last_drawn_; }

  private:
    static constexpr uint64_t kUnknownDigest = 0;

    uint64_t shown_digest_ = kUnknownDigest;  // the FrameSignature of what the window shows
    int unchecked_frames_ = 0;  // frames still to draw without a signature while the picture moves
    RetainedFrame kept_;
    RectF last_drawn_;
    std::vector<SignedCall> shown_calls_, calls_;  // the shown frame's calls, and this one's
};

}  // namespace engine
