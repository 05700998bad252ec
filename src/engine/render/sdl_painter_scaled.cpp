// SdlPainter's scaled frame: the world drawn at a fraction of the output resolution into a target
// texture and stretched over the output, so a slow device draws fewer pixels while the UI, drawn after
// it at full size, stays sharp.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/sdl_painter.h"

namespace engine {

bool SdlPainter::begin_scaled(float scale) {
    if (scaled_.active || layer_depth_ > 0 || !(scale > 0 && scale < 1)) return false;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * scale)));
    if (!scaled_.target || scaled_.w != w || scaled_.h != h) {
        if (scaled_.target) SDL_DestroyTexture(scaled_.target);
        scaled_.target =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        scaled_.w = w;
        scaled_.h = h;
        if (!scaled_.target) return false;
        SDL_SetTextureScaleMode(scaled_.target, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(scaled_.target, SDL_BLENDMODE_NONE);  // the world is opaque
    }
    scaled_.below = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, scaled_.target) != 0) return false;
    scaled_.active = true;
    scaled_.full_w = width_;
    scaled_.full_h = height_;
    width_ = w;
    height_ = h;
    std::swap(layer_pool_, scaled_.other_pool);
    std::swap(layer_w_, scaled_.other_w);
    std::swap(layer_h_, scaled_.other_h);
    std::swap(clips_, scaled_.other_clips);
    clips_.clear();
    apply_clip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlPainter::end_scaled() {
    if (!scaled_.active) return;
    scaled_.active = false;
    layer_depth_ = 0;
    SDL_SetRenderTarget(renderer_, scaled_.below);
    width_ = scaled_.full_w;
    height_ = scaled_.full_h;
    std::swap(layer_pool_, scaled_.other_pool);
    std::swap(layer_w_, scaled_.other_w);
    std::swap(layer_h_, scaled_.other_h);
    std::swap(clips_, scaled_.other_clips);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, scaled_.target, nullptr, nullptr);
    apply_clip();
}

void SdlPainter::release_scaled() {
    if (scaled_.active) end_scaled();
    std::swap(layer_pool_, scaled_.other_pool);
    release_layers();
    std::swap(layer_pool_, scaled_.other_pool);
    if (scaled_.target) SDL_DestroyTexture(scaled_.target);
    scaled_.target = nullptr;
}

}  // namespace engine
