#pragma once
// TextureCache: art files rasterised into textures of one SDL_Renderer, kept per file and pixel size,
// least recently used first out once the byte budget is passed. SVG art is rasterised at the size it
// is drawn at; sizes are rounded up to eight steps per octave, so a zooming camera reuses a handful of
// textures instead of rasterising every frame. The renderer must outlive the cache.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache {
  public:
    static constexpr size_t kDefaultBudgetBytes = size_t{96} << 20;
    static constexpr int kMaxRasterSide = 4096;  ///< larger destinations stretch a texture of this size

    explicit TextureCache(SDL_Renderer* renderer, size_t budget_bytes = kDefaultBudgetBytes);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of `asset` (a path under assets/, or an absolute path) for a destination of
    /// width × height pixels; nullptr when the file is missing or unreadable (logged once per file).
    /// Bitmap files (PNG, ...) load at their own size whatever the destination.
    SDL_Texture* get(const std::string& asset, int width, int height);

    /// The raster size used for a destination side of `pixels` (rounded up, 1..kMaxRasterSide).
    static int bucket(int pixels);

    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    size_t budget_bytes() const { return budget_; }
    /// A smaller budget evicts at once.
    void set_budget_bytes(size_t budget);
    void clear();

  private:
    struct Entry {
        std::string key;
        SDL_Texture* texture;
        size_t bytes;
    };
    SDL_Texture* load(const std::string& asset, int width, int height, size_t& bytes);
    void evict_to(size_t budget);

    SDL_Renderer* renderer_;
    size_t budget_;
    size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::unordered_set<std::string> missing_;  // files that failed once; not tried again
};

}  // namespace engine
