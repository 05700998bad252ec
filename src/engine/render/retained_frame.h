#pragma once
// RetainedFrame: a copy of what the window shows, kept in a target texture of the renderer's output
// size, so a frame that changes a little can draw only the part that changed into it and then show it
// whole (the window's own buffer after a present holds nothing to draw on).
//     if (kept.begin()) { draw(); kept.show(); }   // the frame lands in the kept copy, then the window
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RetainedFrame {
  public:
    explicit RetainedFrame(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RetainedFrame();
    RetainedFrame(const RetainedFrame&) = delete;
    RetainedFrame& operator=(const RetainedFrame&) = delete;

    /// Drawing goes into the kept copy from now, made (or remade, emptied) at the output size; false
    /// when the renderer cannot (then drawing stays on the window).
    bool begin();
    /// Drawing goes to the window again, and the kept copy is copied onto it whole.
    void show();
    /// True when the kept copy holds the window's last picture at the current output size.
    bool holds_shown() const;
    /// The window was drawn on directly: the kept copy no longer holds what it shows.
    void forget() { holds_shown_ = false; }

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool holds_shown_ = false;
};

}  // namespace engine
