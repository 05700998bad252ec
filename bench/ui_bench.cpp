// The UI pass on a 300-widget screen: layout of every rect plus a hit test (the goal is under
// 0.3 ms a frame), and the draw walk through a painter that records nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// Supplies only what layout and drawing read back, a 1920 by 1080 surface and text sizes, and
// drops every drawing call, so rasterising adds nothing to the measured time.
class NullPainter : public Painter {
  public:
    int width() const override { return 1920; }
    int height() const override { return 1080; }
    void fill_rect(RectF, Color) override {}
    void fill_rounded_rect(RectF, float, Color) override {}
    void stroke_rounded_rect(RectF, float, float, Color) override {}
    void fill_circle(Vec2, float, Color) override {}
    void fill_polygon(const Vec2*, int, Color) override {}
    void draw_image(const std::string&, RectF, Color, float, bool, bool) override {}
    void draw_text(const std::string&, Vec2, const FontStyle&, Color) override {}
    // Width is half the font size per byte and height is one line, with no font loaded. The
    // 10-byte label "BUY 1,500$" at size 20 measures 100 by 20. Bytes are counted, not characters,
    // so text outside ASCII would come out wider.
    Vec2 measure_text(const std::string& s, const FontStyle& f) override {
        return {static_cast<float>(s.size()) * f.size_px * 0.5f, f.size_px};
    }
    void push_clip(RectF) override {}
    void pop_clip() override {}
};

// 10 panels, each with a title and 14 buttons (image + label child): 10 × (2 + 14 × 2) = 300 widgets.
struct UiScene {
    Engine engine;
    UiScene() {
        Log::set_echo(false);
        Screen::set_resolution(1920, 1080, false);
        engine.scenes().register_scene("bench", 0, [](Scene& scene) {
            GameObject* canvas = scene.create_object("Canvas");
            canvas->add_component<Canvas>();
            for (int p = 0; p < 10; ++p) {
                GameObject* panel = canvas->create_child("Panel " + std::to_string(p));
                auto* rt = panel->add_component<RectTransform>();
                rt->pivot = {0, 0};
                // Five columns 380 apart and two rows 540 apart. Panel 7 has column 7 % 5 = 2 and
                // row 7 / 5 = 1, so it goes to (760, 540). At 370 by 530 the panels leave a gap of
                // 10 and never overlap.
                rt->place({0, 0}, {static_cast<float>(p % 5) * 380.f, static_cast<float>(p / 5) * 540.f},
                          {370, 530});
                panel->add_component<Image>()->corner_radius = 18;
                GameObject* title = panel->create_child("Title");
                title->add_component<RectTransform>()->place({0.5f, 0}, {0, 40}, {300, 60});
                title->add_component<Text>()->text = "PANEL <color=#FF3BAB>" + std::to_string(p) + "</color>";
                for (int b = 0; b < 14; ++b) {
                    GameObject* button = panel->create_child("Button " + std::to_string(b));
                    auto* brt = button->add_component<RectTransform>();
                    brt->pivot = {0, 0};
                    // Two columns and seven rows inside the panel. Button 13 goes to (190, 464)
                    // and ends at (360, 520), still within 370 by 530.
                    brt->place(
                        {0, 0},
                        {10.f + static_cast<float>(b % 2) * 180.f, 80.f + static_cast<float>(b / 2) * 64.f},
                        {170, 56});
                    button->add_component<Image>();
                    button->add_component<Button>();
                    GameObject* label = button->create_child("Label");
                    label->add_component<RectTransform>()->stretch();
                    label->add_component<Text>()->text = "BUY 1,500$";
                }
            }
        });
        engine.scenes().load_scene("bench");
        // load_scene only asks for the scene and the load happens during a frame, so one frame
        // must run before there are widgets to measure.
        engine.frame(1.f / 60.f);
    }
    // The resolution set in the constructor is static state that outlives this object, so it is
    // reset here for whatever runs next.
    ~UiScene() { Screen::reset(); }
};

void BM_UiLayoutAndHitTest(benchmark::State& state) {
    UiScene scene;
    const Vec2 points[] = {{100, 150}, {1800, 1000}, {960, 540}};
    int i = 0;
    for (auto _ : state) {
        // Collecting inside the loop is what puts layout into the measured time. The hit test then
        // rotates through the three points, and DoNotOptimize keeps its otherwise unused result
        // from being removed.
        const std::vector<UiNode> nodes = collect_ui_nodes();
        benchmark::DoNotOptimize(EventSystem::raycast(nodes, points[i++ % 3]));
    }
    // The canvas is a node too, so one is taken off: 301 nodes report 300 widgets. This runs after
    // the timed loop.
    state.counters["widgets"] = static_cast<double>(collect_ui_nodes().size() - 1);
}
BENCHMARK(BM_UiLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

void BM_UiDraw(benchmark::State& state) {
    UiScene scene;
    NullPainter painter;
    // The scene and painter are built before the loop, so only the walk is timed.
    for (auto _ : state) draw_ui(painter);
}
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
