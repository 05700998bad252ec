#pragma once
// SdlPainter: the Painter on an SDL_Renderer (a window's, or a software renderer on a surface).
// Shapes become triangles for SDL_RenderGeometry; images and text come from per-renderer caches.
// The SDL_Renderer must outlive the painter. Call begin_frame() before each frame's drawing.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/font_cache.h"
#include "engine/render/painter.h"
#include "engine/render/texture_cache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

class SdlPainter : public Painter {
  public:
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter() override;

    /// Reads the output size, drops any clip left over and sets the blend mode.
    void begin_frame();
    /// As begin_frame(), and this frame draws only inside `only` (every clip of the frame is cut to it).
    void begin_frame(RectF only);

    int width() const override { return width_; }
    int height() const override { return height_; }

    void fill_rect(RectF rect, Color color) override;
    void fill_rounded_rect(RectF rect, float radius, Color color) override;
    void stroke_rounded_rect(RectF rect, float radius, float thickness, Color color) override;
    void fill_circle(Vec2 center, float radius, Color color) override;
    void fill_polygon(const Vec2* points, int count, Color color) override;
    void fill_triangulated(const Vec2* points, int count, const int* triangles, int index_count,
                           Color color) override;
    /// A missing or unreadable file draws a magenta box where the image would be.
    void draw_image(const std::string& asset, RectF dest, Color tint, float degrees = 0, bool flip_x = false,
                    bool flip_y = false) override;
    void draw_text(const std::string& utf8, Vec2 pos, const FontStyle& font, Color color) override;
    Vec2 measure_text(const std::string& utf8, const FontStyle& font) override;
    void push_clip(RectF rect) override;
    void pop_clip() override;
    /// Layers are target textures; the mask multiplies their alpha through a custom blend mode where
    /// the renderer has one, else (the software renderer) on the pixels of the mask's bounds.
    void begin_layer(RectF mask_dest, float degrees = 0) override;
    void end_masked_layer(const std::string& mask_asset, RectF dest, float degrees = 0, bool flip_x = false,
                          bool flip_y = false) override;

    /// A target texture at the scaled size, drawn stretched (linear filtering) by end_scaled().
    bool begin_scaled(float scale) override;
    void end_scaled() override;

    TextureCache& textures() { return textures_; }
    FontCache& fonts() { return fonts_; }
    SDL_Renderer* sdl_renderer() const { return renderer_; }

  private:
    static constexpr float kFeather = 0.5f;  // pixels each side of an edge that fade out

    /// Fills an outline given its triangles (indices into the outline) with a smoothed edge.
    void fill_feathered(const std::vector<Vec2>& outline, const int* triangles, int index_count, Color color);
    void begin_shape();
    void add_ring(const std::vector<Vec2>& points, Color color);
    /// Quads between two rings of n points starting at vertex a and vertex b.
    void join_rings(int a, int b, int n);
    void submit_shape();
    void apply_clip();

    SDL_Renderer* renderer_;
    int width_ = 0, height_ = 0;
    struct Layer {
        SDL_Texture* target = nullptr;   // the layer's own pixels, frame-sized, kept between frames
        SDL_Texture* mask = nullptr;     // the mask art drawn at its place, same size
        SDL_Texture* below = nullptr;    // the render target to return to
        SDL_Texture* scratch = nullptr;  // the software renderer's composited pixels, grown as needed
        int scratch_w = 0, scratch_h = 0;
        int x = 0, y = 0, w = 0, h = 0;  // the only pixels of the targets this layer touches
    };
    /// The layer textures for nesting depth `depth`, made (or remade) at the frame size.
    Layer& layer_at(size_t depth);
    void release_layers();
    /// Multiplies the layer's alpha by the mask's on the CPU inside `bounds` and draws the result below.
    void composite_on_cpu(Layer& layer, const SDL_Rect& bounds);

    std::vector<Layer> layer_pool_;  // one per nesting depth, kept between frames
    // The scaled frame (sdl_painter_scaled.cpp): its texture, the target and size to return to, and
    // the layer pool of the other size, swapped in while it draws so neither pool is remade each frame.
    struct ScaledPass {
        SDL_Texture* target = nullptr;
        int w = 0, h = 0;
        SDL_Texture* below = nullptr;
        int full_w = 0, full_h = 0;
        bool active = false;
        std::vector<Layer> other_pool;
        int other_w = 0, other_h = 0;
        std::vector<RectF> other_clips;
    } scaled_;
    void release_scaled();
    size_t layer_depth_ = 0;
    int layer_w_ = 0, layer_h_ = 0;
    int custom_blend_ = -1;  // -1 untried, 0 unsupported, 1 supported
    std::vector<RectF> clips_;
    TextureCache textures_;
    FontCache fonts_;
    std::vector<SDL_Vertex> vertices_;  // the shape being built, reused between shapes
    std::vector<int> indices_;
};

}  // namespace engine
