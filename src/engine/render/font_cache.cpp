#include "engine/render/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/game_identity.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::string& default_font_override() {
    static std::string path;
    return path;
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool ends_with(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Rounded to whole pixels and never below 1, so sizes 17.6 and 18.2 share one opened font.
int pixel_size(const FontStyle& style) {
    return std::max(1, static_cast<int>(std::lround(style.size_px)));
}

}  // namespace

std::string default_font_path() {
    if (!default_font_override().empty()) return default_font_override();
    if (std::string env = game_environment("FONT"); !env.empty()) return env;
    return kDejaVuBold;
}

void set_default_font_path(const std::string& path) {
    default_font_override() = path;
}

FontCache::FontCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // TTF_Init counts its callers, so every cache can pair it with its own TTF_Quit.
    ttf_ready_ = TTF_Init() == 0;
    if (!ttf_ready_) log_line("text is off: SDL_ttf cannot start (", TTF_GetError(), ")");
}

// Fonts are closed before TTF_Quit, which can shut the library down, and TTF_Quit runs only to
// match a successful TTF_Init.
FontCache::~FontCache() {
    for (auto& cached : lines_) SDL_DestroyTexture(cached.line.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ttf_ready_) TTF_Quit();
}

FontCache::Face FontCache::resolve(const FontStyle& style) const {
    const std::string path = style.path.empty() ? default_font_path() : style.path;
    const std::filesystem::path p(path);
    const std::string ext = p.extension().string();
    std::string stem = p.stem().string();
    // Strips one style ending so that sibling files can be named: DejaVuSans-Bold becomes
    // DejaVuSans, and an italic style then tries DejaVuSans-Oblique and DejaVuSans-Italic with the
    // same extension.
    for (const char* suffix : {"-BoldOblique", "-BoldItalic", "-Bold", "-Oblique", "-Italic", "-Regular"})
        if (ends_with(stem, suffix)) {
            stem.resize(stem.size() - std::char_traits<char>::length(suffix));
            break;
        }
    const std::string base = (p.parent_path() / stem).string();
    std::vector<std::string> candidates;
    if (style.bold && style.italic)
        candidates = {"-BoldOblique", "-BoldItalic"};
    else if (style.bold)
        candidates = {"-Bold"};
    else if (style.italic)
        candidates = {"-Oblique", "-Italic"};
    else
        candidates = {"", "-Regular"};
    for (const std::string& c : candidates)
        if (std::string file = base + c + ext; file == path || file_exists(file))
            return {file, TTF_STYLE_NORMAL};

    // No sibling face: use the file as it is and let FreeType embolden or slant it.
    const std::string name = p.stem().string();
    // Only what the file name does not already claim is added: DejaVuSans-Bold asked for bold
    // italic is slanted but not emboldened a second time.
    int ttf_style = TTF_STYLE_NORMAL;
    if (style.bold && name.find("Bold") == std::string::npos) ttf_style |= TTF_STYLE_BOLD;
    if (style.italic && name.find("Oblique") == std::string::npos && name.find("Italic") == std::string::npos)
        ttf_style |= TTF_STYLE_ITALIC;
    return {path, ttf_style};
}

const FontCache::Face& FontCache::face(const FontStyle& style) {
    std::string key = style.path.empty() ? default_font_path() : style.path;  // the default may change
    key += style.bold ? "|b" : "|-";
    key += style.italic ? 'i' : '-';
    auto it = faces_.find(key);
    // Each path and style pair is resolved once, so the disk is not searched for sibling faces on
    // later calls.
    if (it == faces_.end()) it = faces_.emplace(key, resolve(style)).first;
    return it->second;
}

std::string FontCache::font_key(const FontStyle& style) {
    const Face& f = face(style);
    // Built from the resolved face, not the requested style, so styles that lead to the same file
    // and size share a font and its lines.
    return f.path + '|' + std::to_string(pixel_size(style)) + '|' + std::to_string(f.style);
}

TTF_Font* FontCache::font(const FontStyle& style) {
    if (!ttf_ready_) return nullptr;
    const Face& f = face(style);
    const std::string key = font_key(style);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A file that failed to open is not tried again at any size, which also limits the log to one
    // message per file.
    if (missing_.count(f.path)) return nullptr;
    TTF_Font* font = TTF_OpenFont(f.path.c_str(), pixel_size(style));
    if (!font) {
        log_line("missing font ", f.path, " (", TTF_GetError(), ")");
        missing_.insert(f.path);
        return nullptr;
    }
    TTF_SetFontStyle(font, f.style);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

FontCache::Line FontCache::line(const std::string& utf8, const FontStyle& style) {
    if (utf8.empty()) return {};
    TTF_Font* f = font(style);
    if (!f) return {};
    std::string key = font_key(style);
    key += '\n';
    key += utf8;
    if (auto it = line_index_.find(key); it != line_index_.end()) {
        // Moves the line to the front as the latest used; splice keeps iterators valid, so
        // line_index_ needs no update.
        lines_.splice(lines_.begin(), lines_, it->second);
        return it->second->line;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    Line made{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!made.texture) return {};
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    lines_.push_front({key, made});
    line_index_[key] = lines_.begin();
    // Drops the lines unused for longest. Their textures are destroyed here, so a caller must not
    // keep a Line across later line() calls.
    while (lines_.size() > kMaxLines) {
        SDL_DestroyTexture(lines_.back().line.texture);
        line_index_.erase(lines_.back().key);
        lines_.pop_back();
    }
    return made;
}

Vec2 FontCache::measure(const std::string& utf8, const FontStyle& style) {
    if (utf8.empty()) return {0, style.size_px};
    if (TTF_Font* f = font(style)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0) return {static_cast<float>(w), static_cast<float>(h)};
    }
    // Without a usable font each byte counts as 0.6 of the size: five ASCII letters at 20 px
    // measure 60 × 20.
    return {0.6f * style.size_px * static_cast<float>(utf8.size()), style.size_px};
}

}  // namespace engine
