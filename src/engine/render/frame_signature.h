#pragma once
// FrameSignature: a painter that draws nothing. It folds every call and its arguments into a 64-bit
// digest, so two frames that would draw the same things in the same order get the same digest and
// the window can keep showing the last frame instead of drawing it again (a still screen then costs
// the walk of the scene, not the pixels). Text is measured by the real painter, whose fonts it needs.
//
// Given a list, it also notes each call's own digest and the pixels it may touch (clipped, grown by a
// margin for smoothed edges and filtering), so two frames can be compared call by call and only the
// part of the window that differs drawn again (damage_between).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/painter.h"

namespace engine {

/// One call of a frame: its own digest and the frame pixels it may touch.
struct SignedCall {
    uint64_t digest = 0;
    RectF bounds;
};

/// The part of a w × h frame where `before` and `after` may draw differently (the calls between their
/// common start and common end), or nothing when they are the same.
std::optional<RectF> damage_between(const std::vector<SignedCall>& before,
                                    const std::vector<SignedCall>& after, int w, int h);

class FrameSignature : public Painter {
  public:
    /// `real` supplies the size and measures text; nothing is drawn on it. With `calls`, each call is
    /// noted there as well (the list is cleared first).
    explicit FrameSignature(Painter& real, std::vector<SignedCall>* calls = nullptr);

    uint64_t digest() const { return hash_; }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void fill_rect(RectF rect, Color color) override;
    void fill_rounded_rect(RectF rect, float radius, Color color) override;
    void stroke_rounded_rect(RectF rect, float radius, float thickness, Color color) override;
    void fill_circle(Vec2 center, float radius, Color color) override;
    void fill_polygon(const Vec2* points, int count, Color color) override;
    void fill_triangulated(const Vec2* points, int count, const int* triangles, int index_count,
                           Color color) override;
    void draw_image(const std::string& asset, RectF dest, Color tint, float degrees = 0, bool flip_x = false,
                    bool flip_y = false) override;
    void draw_text(const std::string& utf8, Vec2 pos, const FontStyle& font, Color color) override;
    Vec2 measure_text(const std::string& utf8, const FontStyle& font) override;
    void push_clip(RectF rect) override;
    void pop_clip() override;
    void begin_layer(RectF mask_dest, float degrees = 0) override;
    void end_masked_layer(const std::string& mask_asset, RectF dest, float degrees = 0, bool flip_x = false,
                          bool flip_y = false) override;

  private:
    void mix(const void* bytes, size_t size);
    template <typename T>
    void mix(const T& value) {
        mix(&value, sizeof value);
    }
    void mix(const std::string& text);
    void mix(RectF r);
    void mix(Color c);
    void mix(Vec2 v);
    /// Ends a call that may touch `area` (before the clip).
    void noted(RectF area);

    static constexpr uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
    Painter& real_;
    int width_, height_;
    uint64_t hash_ = kOffsetBasis;
    std::vector<SignedCall>* calls_;
    uint64_t call_hash_ = kOffsetBasis;
    std::vector<RectF> clips_;
};

}  // namespace engine
