#pragma once
// Fonts and rendered lines of text for one SDL_Renderer. Fonts are opened once per file, pixel size
// and style; lines are rasterised once in white and tinted at draw time, least recently used first
// out. The renderer must outlive the cache.
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/math.h"
#include "engine/render/painter.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace engine {

/// The font used when a FontStyle names none: the one set here, else $PREFIX_FONT (the prefix of the game's
/// identity), else DejaVu Sans Bold.
std::string default_font_path();
/// "" goes back to $PREFIX_FONT or DejaVu Sans Bold.
void set_default_font_path(const std::string& path);

class FontCache {
  public:
    static constexpr size_t kMaxLines = 512;

    explicit FontCache(SDL_Renderer* renderer);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The open font for the style (a sibling file of the family for bold/italic when there is one,
    /// else the style is synthesised); nullptr when the file cannot be opened (logged once per file).
    TTF_Font* font(const FontStyle& style);

    struct Line {
        SDL_Texture* texture = nullptr;  ///< white text on transparent, owned by the cache
        int width = 0, height = 0;
    };
    /// One line of UTF-8 text; an empty texture for empty text or a missing font.
    Line line(const std::string& utf8, const FontStyle& style);
    /// Size in pixels of one line (an estimate when the font is missing).
    Vec2 measure(const std::string& utf8, const FontStyle& style);

    size_t font_count() const { return fonts_.size(); }
    size_t line_count() const { return lines_.size(); }

  private:
    struct Face {
        std::string path;
        int style;  // TTF_STYLE_* still to synthesise
    };
    /// The face for the style's file and style, looked up on disk once.
    const Face& face(const FontStyle& style);
    Face resolve(const FontStyle& style) const;
    std::string font_key(const FontStyle& style);

    SDL_Renderer* renderer_;
    bool ttf_ready_ = false;
    std::unordered_map<std::string, Face> faces_;
    std::map<std::string, TTF_Font*> fonts_;
    std::unordered_set<std::string> missing_;
    struct CachedLine {
        std::string key;
        Line line;
    };
    std::list<CachedLine> lines_;  // most recently used first
    std::unordered_map<std::string, std::list<CachedLine>::iterator> line_index_;
};

}  // namespace engine
