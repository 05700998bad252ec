/*
 * Keeps a 32-bit surface in memory, a software renderer that draws into it and a painter on top,
 * built in that order and released in reverse. Construction and resizing share the same build
 * step. A frame is begun, drawn and finished, and only then are its pixels read or saved.
 */
#include "engine/render/offscreen_target.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "engine/render/renderer.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) {
    create(width, height);
}

OffscreenTarget::~OffscreenTarget() {
    destroy();
}

void OffscreenTarget::create(int width, int height) {
    // Sizes below 1 are raised to 1, so the surface always has a pixel.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface_)
        throw std::runtime_error(std::string("cannot make an offscreen surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // The message is copied before the clean-up, which could overwrite it. The surface is
        // freed here because a constructor that throws does not run the destructor.
        std::string why = SDL_GetError();
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        throw std::runtime_error("cannot make the software renderer: " + why);
    }
    painter_ = std::make_unique<SdlPainter>(renderer_);
}

void OffscreenTarget::destroy() {
    painter_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    // Cleared pointers let this run twice, as happens when a resize fails in create() and the
    // object is destroyed later.
    renderer_ = nullptr;
    surface_ = nullptr;
}

int OffscreenTarget::width() const {
    return surface_->w;
}
int OffscreenTarget::height() const {
    return surface_->h;
}

void OffscreenTarget::resize(int width, int height) {
    if (width == surface_->w && height == surface_->h) return;
    destroy();
    create(width, height);
}

void OffscreenTarget::begin() {
    painter_->begin_frame();
}

void OffscreenTarget::finish() {
    // SDL may queue draw commands; flushing carries them out so the surface holds the finished
    // frame.
    SDL_RenderFlush(renderer_);
}

void OffscreenTarget::render(Renderer& renderer) {
    begin();
    renderer.render(*painter_);
    finish();
}

Color OffscreenTarget::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // The pitch is in bytes and may exceed 4 × width, so the row is found with a byte pointer
    // before reading 32-bit pixels.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

bool OffscreenTarget::save_png(const std::string& path, std::string* error) const {
    if (IMG_SavePNG(surface_, path.c_str()) == 0) return true;
    if (error) *error = IMG_GetError();
    return false;
}

}  // namespace engine
