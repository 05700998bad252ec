// SdlPainter's masked layers: the drawing of a masked group goes into a transparent target texture;
// the mask art is drawn into a second one at its place; the layer's alpha is multiplied by the mask's
// and the layer is drawn onto the surface below. Renderers with custom blend modes multiply on the GPU
// (destination alpha × source alpha, colour kept); the software renderer has only the standard
// modes, so there the pixels are multiplied on the CPU.
// Nothing of a layer shows outside its mask's turned rect, so every step (the group's drawing, the
// clears, the mask, the multiply and the copy below) touches only that rect: a masked car costs what
// the car covers, whatever the size of the window. The targets stay frame-sized and are kept between
// frames; the pixels outside the rect may hold an older frame's drawing and are never read.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/sdl_painter.h"

namespace engine {
namespace {

// Pixels added round the mask's rect: a turned copy of the art may spill a pixel past its exact rect.
constexpr int kBoundsMargin = 2;

SDL_Texture* make_target(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

/// Makes the pixels of `r` on the current target transparent (SDL_RenderClear would clear them all).
void clear_transparent(SDL_Renderer* renderer, const SDL_Rect& r) {
    SDL_RenderSetClipRect(renderer, &r);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, &r);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SDL_BlendMode multiply_by_source_alpha() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD);
}

/// The pixel bounds of a rect turned by `degrees` about its centre, grown by `margin`, inside a w × h
/// frame.
SDL_Rect turned_bounds(RectF r, float degrees, int w, int h, int margin) {
    const float rad = degrees * 3.14159265f / 180.f;
    const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    const float half_w = 0.5f * (r.w * c + r.h * s), half_h = 0.5f * (r.w * s + r.h * c);
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - half_w)) - margin);
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - half_h)) - margin);
    const int x1 = std::min(w, static_cast<int>(std::ceil(cx + half_w)) + margin);
    const int y1 = std::min(h, static_cast<int>(std::ceil(cy + half_h)) + margin);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect rect_of(const auto& layer) {
    return {layer.x, layer.y, layer.w, layer.h};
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
        if (layer.scratch) SDL_DestroyTexture(layer.scratch);
    }
    layer_pool_.clear();
}

void SdlPainter::begin_layer(RectF mask_dest, float degrees) {
    Layer& layer = layer_at(layer_depth_);
    layer.below = SDL_GetRenderTarget(renderer_);
    ++layer_depth_;
    if (!layer.target || !layer.mask) return;  // no target textures: the group draws straight through
    const SDL_Rect bounds = turned_bounds(mask_dest, degrees, width_, height_, kBoundsMargin);
    layer.x = bounds.x;
    layer.y = bounds.y;
    layer.w = bounds.w;
    layer.h = bounds.h;
    SDL_SetRenderTarget(renderer_, layer.target);
    clear_transparent(renderer_, bounds);
    // The group's own clips nest inside the mask's rect; end_masked_layer() pops it.
    push_clip({static_cast<float>(bounds.x), static_cast<float>(bounds.y), static_cast<float>(bounds.w),
               static_cast<float>(bounds.h)});
}

void SdlPainter::end_masked_layer(const std::string& mask_asset, RectF dest, float degrees, bool flip_x,
                                  bool flip_y) {
    if (layer_depth_ == 0) return;
    Layer& layer = layer_pool_[--layer_depth_];
    if (!layer.target || !layer.mask) return;
    pop_clip();
    const SDL_Rect bounds = rect_of(layer);

    // The mask art at its place, alone on a transparent rect.
    SDL_SetRenderTarget(renderer_, layer.mask);
    clear_transparent(renderer_, bounds);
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
        SDL_RenderSetClipRect(renderer_, &bounds);
        SDL_RenderCopy(renderer_, layer.mask, &bounds, &bounds);
        SDL_SetRenderTarget(renderer_, layer.below);
        apply_clip();
        SDL_SetTextureBlendMode(layer.target, SDL_BLENDMODE_BLEND);
        if (bounds.w > 0 && bounds.h > 0) SDL_RenderCopy(renderer_, layer.target, &bounds, &bounds);
        return;
    }
    composite_on_cpu(layer, art ? bounds : SDL_Rect{0, 0, 0, 0});
}

void SdlPainter::composite_on_cpu(Layer& layer, const SDL_Rect& bounds) {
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
    if (!layer.scratch || layer.scratch_w < bounds.w || layer.scratch_h < bounds.h) {
        if (layer.scratch) SDL_DestroyTexture(layer.scratch);
        layer.scratch_w = std::max(layer.scratch_w, bounds.w);
        layer.scratch_h = std::max(layer.scratch_h, bounds.h);
        layer.scratch = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          layer.scratch_w, layer.scratch_h);
        if (!layer.scratch) {
            layer.scratch_w = layer.scratch_h = 0;
            return;
        }
        SDL_SetTextureBlendMode(layer.scratch, SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect part{0, 0, bounds.w, bounds.h};
    SDL_UpdateTexture(layer.scratch, &part, pixels.data(), pitch);
    SDL_RenderCopy(renderer_, layer.scratch, &part, &bounds);
}

}  // namespace engine
