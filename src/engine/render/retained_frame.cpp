#include "engine/render/retained_frame.h"

#include <SDL.h>

namespace engine {

RetainedFrame::~RetainedFrame() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool RetainedFrame::holds_shown() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return holds_shown_ && texture_ && w == width_ && h == height_;
}

bool RetainedFrame::begin() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (!texture_ || w != width_ || h != height_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        holds_shown_ = false;
        if (w <= 0 || h <= 0 || !SDL_RenderTargetSupported(renderer_)) return false;
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!texture_) return false;
        width_ = w;
        height_ = h;
    }
    if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
        holds_shown_ = false;
        return false;
    }
    return true;
}

void RetainedFrame::show() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    holds_shown_ = true;
}

}  // namespace engine
