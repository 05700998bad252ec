/*
 * Hands out SDL textures by asset and pixel size, loading from disk only when nothing kept will
 * do. get() tries the exact key, then the failed files, then for SVG a raster of nearby size, and
 * last load(). entries_ holds the textures in order of use, while index_ maps one or more keys to
 * each entry. These two and bytes_ must change together. The cache owns the textures, so a pointer
 * from get() can be destroyed by a later get() that evicts.
 */
#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace engine {
namespace {

bool is_svg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

std::string resolve(const std::string& asset) {
    return asset.starts_with('/') ? asset : asset_path(asset);
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, size_t budget_bytes)
    : renderer_(renderer), budget_(budget_bytes) {}

TextureCache::~TextureCache() {
    clear();
}

// Rounds up to an eighth of the power of two at or below the size: 100 has octave 64 and step 8
// and gives 104, while 1000 has step 64 and gives 1024. Sizes up to 8 return early, which keeps
// step at 1 or more.
int TextureCache::bucket(int pixels) {
    if (pixels <= 8) return std::max(pixels, 1);
    // Eight steps per octave: at most 12.5 % larger than asked, downscaled with linear filtering.
    int octave = 1;
    while (octave * 2 <= pixels) octave *= 2;
    const int step = octave / 8;
    return std::min((pixels + step - 1) / step * step, kMaxRasterSide);
}

SDL_Texture* TextureCache::get(const std::string& asset, int width, int height) {
    const bool svg = is_svg(asset);
    // Bitmaps use 0 x 0 in the key, so one entry serves every destination size.
    const int w = svg ? bucket(width) : 0, h = svg ? bucket(height) : 0;
    std::string key = asset;
    key += '|';
    key += std::to_string(w);
    key += 'x';
    key += std::to_string(h);

    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the list node without invalidating iterators, so those stored in index_
        // stay good.
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->texture;
    }
    if (missing_.count(asset)) return nullptr;
    if (svg) {
        if (auto near = near_raster(asset, width, height); near != entries_.end()) {
            entries_.splice(entries_.begin(), entries_, near);
            // The alias lets evict_to() remove this key with its entry; without it index_ would
            // keep an iterator to an erased node.
            near->aliases.push_back(key);
            index_[key] = near;
            return near->texture;
        }
    }

    size_t bytes = 0;
    SDL_Texture* texture = load(asset, w, h, bytes);
    if (!texture) {
        // The file is marked rather than the size, so one failure stops later loads at other sizes
        // too.
        missing_.insert(asset);
        return nullptr;
    }
    entries_.push_front({key, asset, w, h, texture, bytes, {}});
    index_[key] = entries_.begin();
    bytes_ += bytes;
    evict_to(budget_);
    return texture;
}

TextureCache::EntryList::iterator TextureCache::near_raster(const std::string& asset, int width, int height) {
    // A raster side of 104 serves destinations from 70 (ratio 1.486) to 106 (0.981), but not 69 or
    // 107.
    const auto serves = [](int raster, int side) {
        const float ratio = static_cast<float>(raster) / static_cast<float>(std::max(side, 1));
        return ratio >= kReuseSmaller && ratio <= kReuseLarger;
    };
    // The smallest raster at least as large as the destination, else the largest one barely smaller.
    auto best = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->asset != asset || !serves(it->width, width) || !serves(it->height, height)) continue;
        if (best == entries_.end()) {
            best = it;
            continue;
        }
        const bool covers = it->width >= width, best_covers = best->width >= width;
        // Width alone ranks the candidates, as both sides have already passed serves(). Equal
        // widths keep the earlier find, which is the more recently used.
        if (covers != best_covers ? covers : (covers ? it->width < best->width : it->width > best->width))
            best = it;
    }
    return best;
}

SDL_Texture* TextureCache::load(const std::string& asset, int width, int height, size_t& bytes) {
    const std::string path = resolve(asset);
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        log_line("missing asset ", asset, " (", path, ")");
        return nullptr;
    }
    SDL_Surface* surface = is_svg(asset) ? IMG_LoadSizedSVG_RW(file, width, height) : IMG_Load_RW(file, 0);
    // Neither loader closes the stream (the 0 tells IMG_Load_RW not to), so this closes it once
    // for success and failure alike.
    SDL_RWclose(file);
    if (!surface) {
        log_line("unreadable asset ", asset, ": ", IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // Counted as four bytes per pixel, and read before the surface is freed: 104 x 104 gives
    // 43264.
    bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
    SDL_FreeSurface(surface);
    if (!texture) {
        log_line("asset ", asset, " cannot become a texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void TextureCache::evict_to(size_t budget) {
    // The texture just added stays even when it alone is over the budget.
    while (bytes_ > budget && entries_.size() > 1) {
        Entry& last = entries_.back();
        SDL_DestroyTexture(last.texture);
        bytes_ -= last.bytes;
        // The keys live inside the entry, so they leave index_ before pop_back() destroys it.
        index_.erase(last.key);
        for (const std::string& alias : last.aliases) index_.erase(alias);
        entries_.pop_back();
    }
}

void TextureCache::set_budget_bytes(size_t budget) {
    budget_ = budget;
    evict_to(budget_);
}

// missing_ is kept, so files that failed are still not retried afterwards.
void TextureCache::clear() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace engine
