#pragma once
// OffscreenTarget: a frame drawn by SDL's software renderer into a surface in memory, for headless
// screenshots and tests. Needs no display and no SDL video start-up. Made only when a picture is asked
// for, so headless runs that take none pay nothing.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/sdl_painter.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Renderer;

class OffscreenTarget {
  public:
    /// A width × height pixel target; throws std::runtime_error when SDL cannot make it.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    int width() const;
    int height() const;
    /// Makes a new surface when the size differs (the caches start again).
    void resize(int width, int height);

    /// Draws the frame (world and overlays).
    void render(Renderer& renderer);
    /// The painter, for drawing by hand; call begin() first and finish() before reading pixels.
    SdlPainter& painter() { return *painter_; }
    void begin();
    void finish();

    /// The pixel at (x, y) as RGBA 0..255 channels in a Color of 0..1 floats.
    Color pixel(int x, int y) const;
    /// Writes a PNG; on failure returns false and sets `error`.
    bool save_png(const std::string& path, std::string* error = nullptr) const;
    SDL_Surface* surface() const { return surface_; }

  private:
    void create(int width, int height);
    void destroy();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace engine
