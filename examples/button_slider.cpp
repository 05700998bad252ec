// A button and a slider on a canvas, pressed through the real pointer path: a finger goes down on one
// frame and up on the next, and the event system's hit test decides what it reaches. The button
// counts its clicks into a label; the slider writes its value beside it.
#include <cmath>

#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "example.h"

using namespace engine;

// A child of the canvas pinned at its top left: `pos` and `size` in reference units (1920 × 1080).
GameObject* place(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* obj = parent->create_child(name);
    auto* rt = obj->add_component<RectTransform>();
    rt->pivot = {0, 0};
    rt->place({0, 0}, pos, size);
    return obj;
}

Text* label(GameObject* obj, const std::string& text) {
    auto* t = obj->add_component<Text>();
    t->text = text;
    t->font_size = 56;
    return t;
}

int main(int argc, char** argv) {
    Text* clicks = nullptr;
    int count = 0;
    Text* level = nullptr;
    Slider* slider = nullptr;
    example::Run run("button_slider", 960, 540, [&](Scene& scene) {
        scene.create_object("Main Camera")->add_component<Camera>();
        GameObject* canvas = scene.create_object("Canvas");
        canvas->add_component<Canvas>();
        GameObject* tap = place(canvas, "Tap", {200, 200}, {500, 200});
        tap->add_component<Image>()->color = {1, 0.23f, 0.67f, 1};  // the part the pointer hits
        label(place(tap, "Caption", {0, 0}, {500, 200}), "TAP");
        clicks = label(place(canvas, "Clicks", {800, 200}, {800, 200}), "clicks: 0");
        tap->add_component<Button>()->on_click.add_listener(
            [&clicks, &count] { clicks->text = "clicks: " + std::to_string(++count); });
        slider = place(canvas, "Level", {200, 600}, {1000, 120})->add_component<Slider>();
        level = label(place(canvas, "LevelText", {1300, 600}, {400, 120}), "0");
        slider->on_value_changed.add_listener(
            [&level](float v) { level->text = std::to_string(v).substr(0, 4); });
    });
    ScriptedInput finger;
    auto press_release = [&](Vec2 reference) {  // down on one frame, up on the next
        const Vec2 at = Canvas::to_output(reference);
        const int id = finger.press(at);
        run.frames(1);
        finger.release(id, at);
        run.frames(1);
    };
    press_release({450, 300});
    run.check(clicks->text == "clicks: 1", "a press and release on the button clicked it once");
    press_release({450, 300});
    press_release({1500, 900});  // on nothing
    run.check(clicks->text == "clicks: 2",
              "a second tap counts, a tap beside it does not (" + clicks->text + ")");
    // The track runs between the handle's half widths at either end: 28 units in from each side.
    press_release({200 + 28 + 0.75f * (1000 - 56), 660});
    run.check(std::fabs(slider->value() - 0.75f) < 0.002f,
              "a press three quarters along the track set 0.75 (" + std::to_string(slider->value()) + ")");
    run.check(level->text == "0.75", "and the slider's change wrote it beside the track");
    run.draw();
    return run.finish(argc, argv);
}
