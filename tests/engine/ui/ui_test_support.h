#pragma once
// UI test helpers: an engine with the input hook and a 1920 × 1080 screen (one reference unit per
// pixel), a canvas, widget builders, a pointer that presses and releases on real frames, and a
// recording painter that measures every character as 0.5 × the font size wide.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui.h"
#include "support/test_engine.h"

namespace ui_test {

struct DrawCall {
    std::string
        kind;  ///< "rect", "rounded", "stroke", "circle", "polygon", "image", "text", "clip", "unclip"
    engine::RectF rect;
    engine::Color color;
    std::string text;  ///< text, or the image asset
    float size = 0;    ///< font size, radius, or degrees for images
};

class RecordingPainter : public engine::Painter {
  public:
    RecordingPainter(int w = 1920, int h = 1080) : w_(w), h_(h) {}
    std::vector<DrawCall> calls;

    int width() const override { return w_; }
    int height() const override { return h_; }
    void fill_rect(engine::RectF r, engine::Color c) override { calls.push_back({"rect", r, c, "", 0}); }
    void fill_rounded_rect(engine::RectF r, float radius, engine::Color c) override {
        calls.push_back({"rounded", r, c, "", radius});
    }
    void stroke_rounded_rect(engine::RectF r, float radius, float, engine::Color c) override {
        calls.push_back({"stroke", r, c, "", radius});
    }
    void fill_circle(engine::Vec2 centre, float radius, engine::Color c) override {
        calls.push_back(
            {"circle", {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, c, "", radius});
    }
    void fill_polygon(const engine::Vec2* p, int, engine::Color c) override {
        calls.push_back({"polygon", {p[0].x, p[0].y, 0, 0}, c, "", 0});
    }
    void draw_image(const std::string& asset, engine::RectF dest, engine::Color tint, float degrees, bool,
                    bool) override {
        calls.push_back({"image", dest, tint, asset, degrees});
    }
    void draw_text(const std::string& s, engine::Vec2 pos, const engine::FontStyle& f,
                   engine::Color c) override {
        const engine::Vec2 size = measure_text(s, f);
        calls.push_back({"text", {pos.x, pos.y, size.x, size.y}, c, s, f.size_px});
    }
    engine::Vec2 measure_text(const std::string& s, const engine::FontStyle& f) override {
        return {static_cast<float>(s.size()) * f.size_px * 0.5f, f.size_px};
    }
    void push_clip(engine::RectF r) override { calls.push_back({"clip", r, {}, "", 0}); }
    void pop_clip() override { calls.push_back({"unclip", {}, {}, "", 0}); }

    std::vector<DrawCall> of_kind(const std::string& kind) const {
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }

  private:
    int w_, h_;
};

struct UiWorld {
    testing_support::TestEngine t;
    engine::GameObject* canvas_object = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::ScriptedInput pointer;

    explicit UiWorld(int screen_w = 1920, int screen_h = 1080) {
        engine::Screen::set_resolution(screen_w, screen_h, false);
        engine::Input::attach(t.engine);
        engine::EventSystem::instance().reset();
        engine::EventSystem::instance().set_min_touch_size(0);  // exact hits unless a test asks
        canvas_object = t.scene().create_object("Canvas");
        canvas = canvas_object->add_component<engine::Canvas>();
    }
    ~UiWorld() {
        engine::Input::reset();
        engine::EventSystem::instance().reset();
        engine::Screen::reset();
    }

    /// A child with a top-left-pinned rect at (x, y) of size (w, h) in its parent's rect.
    engine::GameObject* rect(engine::GameObject* parent, const std::string& name, float x, float y, float w,
                             float h) {
        engine::GameObject* obj = parent ? parent->create_child(name) : canvas_object->create_child(name);
        auto* rt = obj->add_component<engine::RectTransform>();
        rt->pivot = {0, 0};
        rt->place({0, 0}, {x, y}, {w, h});
        return obj;
    }
    engine::Button* button(engine::GameObject* parent, const std::string& name, float x, float y,
                           float w = 200, float h = 100) {
        engine::GameObject* obj = rect(parent, name, x, y, w, h);
        obj->add_component<engine::Image>();
        return obj->add_component<engine::Button>();
    }
    engine::Image* panel(engine::GameObject* parent, const std::string& name, float x, float y, float w,
                         float h) {
        return rect(parent, name, x, y, w, h)->add_component<engine::Image>();
    }

    void frame(int n = 1) { t.frames(n); }
    /// Press on one frame, release on the next, at reference points (one unit per pixel here).
    void tap(engine::Vec2 at) { press_release(at, at); }
    void press_release(engine::Vec2 down, engine::Vec2 up) {
        const int f = pointer.press(engine::Canvas::to_output(down));
        frame();
        if (!(up == down)) {
            pointer.move(f, engine::Canvas::to_output(up));
            frame();
        }
        pointer.release(f, engine::Canvas::to_output(up));
        frame();
    }
    std::string hit_name(engine::Vec2 at) const {
        const engine::RaycastHit hit = engine::EventSystem::instance().raycast(at);
        return hit ? hit.object->name() : "";
    }
};

}  // namespace ui_test
