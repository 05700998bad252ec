// SdlPainter's masked layers: the drawing of a masked group goes into a transparent target texture;
// the mask art is drawn into a second one at its place; the layer's alpha is multiplied by the mask's
// and the layer is drawn onto the surface below. Renderers with custom blend modes multiply on the GPU
// (destination alpha × source alpha, colour kept); the software renderer has only the standard
// modes, so there the pixels inside the mask's bounds are multiplied on the CPU.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/sdl_painter.h"

namespace engine {
namespace {

SDL_Texture* make_target(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void clear_transparent(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SDL_BlendMode multiply_by_source_alpha() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD);
}

/// The pixel bounds of a rect turned by `degrees` about its centre, inside a w × h frame.
SDL_Rect turned_bounds(RectF r, float degrees, int w, int h) {
    const float rad = degrees * 3.14159265f / 180.f;
    const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    const float half_w = 0.5f * (r.w * c + r.h * s), half_h = 0.5f * (r.w * s + r.h * c);
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - half_w)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - half_h)));
    const int x1 = std::min(w, static_cast<int>(std::ceil(cx + half_w)));
    const int y1 = std::min(h, static_cast<int>(std::ceil(cy + half_h)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

SdlPainter::Layer& SdlPainter::layer_at(size_t depth) {
    if (layer_w_ != width_ || layer_h_ != height_) {
        release_layers();
        layer_w_ = width_;
        layer_h_ = height_;
    }
    if (layer_pool_.size() <= depth) layer_pool_.resize(depth + 1);
    Layer& layer = layer_pool_[depth];
    if (!layer.target) layer.target = make_target(renderer_, width_, height_);
    if (!layer.mask) layer.mask = make_target(renderer_, width_, height_);
    return layer;
}

void SdlPainter::release_layers() {
    for (Layer& layer : layer_pool_) {
        if (layer.target) SDL_DestroyTexture(layer.target);
        if (layer.mask) SDL_DestroyTexture(layer.mask);
    }
    layer_pool_.clear();
}

void SdlPainter::begin_layer() {
    Layer& layer = layer_at(layer_depth_);
    layer.below = SDL_GetRenderTarget(renderer_);
    ++layer_depth_;
    if (!layer.target || !layer.mask) return;  // no target textures: the group draws straight through
    SDL_SetRenderTarget(renderer_, layer.target);
    clear_transparent(renderer_);
    apply_clip();
}

void SdlPainter::end_masked_layer(const std::string& mask_asset, RectF dest, float degrees, bool flip_x,
                                  bool flip_y) {
    if (layer_depth_ == 0) return;
    Layer& layer = layer_pool_[--layer_depth_];
    if (!layer.target || !layer.mask) return;

    // The mask art at its place, alone on a transparent frame.
    SDL_SetRenderTarget(renderer_, layer.mask);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clear_transparent(renderer_);
    SDL_Texture* art = dest.w > 0 && dest.h > 0
                           ? textures_.get(mask_asset, static_cast<int>(std::ceil(dest.w)),
                                           static_cast<int>(std::ceil(dest.h)))
                           : nullptr;
    if (art) {
        SDL_SetTextureColorMod(art, 255, 255, 255);
        SDL_SetTextureAlphaMod(art, 255);
        SDL_SetTextureBlendMode(art, SDL_BLENDMODE_BLEND);
        const SDL_FRect d{dest.x, dest.y, dest.w, dest.h};
        const int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, art, nullptr, &d, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    }

    if (custom_blend_ < 0)
        custom_blend_ = SDL_SetTextureBlendMode(layer.mask, multiply_by_source_alpha()) == 0;
    if (custom_blend_ == 1) {
        SDL_SetTextureBlendMode(layer.mask, multiply_by_source_alpha());
        SDL_SetRenderTarget(renderer_, layer.target);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, layer.mask, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, layer.below);
        apply_clip();
        SDL_SetTextureBlendMode(layer.target, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, layer.target, nullptr, nullptr);
        return;
    }
    const SDL_Rect bounds = art ? turned_bounds(dest, degrees, width_, height_) : SDL_Rect{0, 0, 0, 0};
    composite_on_cpu(layer, bounds);
}

void SdlPainter::composite_on_cpu(const Layer& layer, const SDL_Rect& bounds) {
    SDL_SetRenderTarget(renderer_, layer.below);
    apply_clip();
    if (bounds.w <= 0 || bounds.h <= 0) return;  // no mask on screen: nothing of the group shows
    const int n = bounds.w * bounds.h;
    std::vector<Uint32> pixels(static_cast<size_t>(n)), mask(static_cast<size_t>(n));
    const int pitch = bounds.w * 4;
    SDL_SetRenderTarget(renderer_, layer.mask);
    SDL_RenderReadPixels(renderer_, &bounds, SDL_PIXELFORMAT_ARGB8888, mask.data(), pitch);
    SDL_SetRenderTarget(renderer_, layer.target);
    SDL_RenderReadPixels(renderer_, &bounds, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch);
    for (int i = 0; i < n; ++i) {
        const Uint32 a = pixels[i] >> 24, m = mask[i] >> 24;
        pixels[i] = (pixels[i] & 0x00FFFFFFu) | (((a * m + 127) / 255) << 24);
    }
    SDL_SetRenderTarget(renderer_, layer.below);
    apply_clip();
    SDL_Texture* result =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bounds.w, bounds.h);
    if (!result) return;
    SDL_UpdateTexture(result, nullptr, pixels.data(), pitch);
    SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, result, nullptr, &bounds);
    SDL_DestroyTexture(result);
}

}  // namespace engine
