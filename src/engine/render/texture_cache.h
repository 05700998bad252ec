#pragma once
// TextureCache: art files rasterised into textures of one SDL_Renderer, kept per file and pixel size,
// least recently used first out once the byte budget is passed. SVG art is rasterised at the size it
// is drawn at; sizes are rounded up to eight steps per octave, so a zooming camera reuses a handful of
// textures instead of rasterising every frame. A size not rasterised yet is drawn from a raster of the
// same art that is at most half as large again or barely smaller (see get()), so zooming out, or a size
// that rounding lifts past a step, draws what is there instead of rasterising in the middle of a race.
// The renderer must outlive the cache.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache {
  public:
    static constexpr size_t kDefaultBudgetBytes = size_t{96} << 20;
    static constexpr int kMaxRasterSide = 4096;  ///< larger destinations stretch a texture of this size
    /// A raster this much smaller than the destination is stretched: 2 % cannot be seen.
    static constexpr float kReuseSmaller = 0.98f;
    /// A raster up to this much larger is drawn smaller with linear filtering, which stays sharp.
    static constexpr float kReuseLarger = 1.5f;

    explicit TextureCache(SDL_Renderer* renderer, size_t budget_bytes = kDefaultBudgetBytes);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of `asset` (a path under assets/, or an absolute path) for a destination of
    /// width × height pixels; nullptr when the file is missing or unreadable (logged once per file).
    /// Bitmap files (PNG, ...) load at their own size whatever the destination. SVG art comes from a
    /// raster kept already when its sides are between kReuseSmaller and kReuseLarger times the
    /// destination's; else it is rasterised at bucket() sizes.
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
        std::string asset;
        int width = 0, height = 0;  // of the raster; 0 for bitmap files
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        std::vector<std::string> aliases;  // other sizes' keys drawn from this raster
    };
    using EntryList = std::list<Entry>;
    SDL_Texture* load(const std::string& asset, int width, int height, size_t& bytes);
    /// A kept raster of `asset` that serves a width × height destination, or entries_.end().
    EntryList::iterator near_raster(const std::string& asset, int width, int height);
    void evict_to(size_t budget);

    SDL_Renderer* renderer_;
    size_t budget_;
    size_t bytes_ = 0;
    EntryList entries_;  // most recently used first
    std::unordered_map<std::string, EntryList::iterator> index_;
    std::unordered_set<std::string> missing_;  // files that failed once; not tried again
};

}  // namespace engine
