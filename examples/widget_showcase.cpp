// The widget showcase: one of every engine widget kind on a canvas, each wired to a label that shows
// what it did: a button that counts its clicks and pops a badge, a disabled one and one in a locked
// group, a 0..1 slider with a bar and a whole-number one, a text field that greets by name, a Space
// counter and a dialog whose backdrop covers everything else. Driven here through the real pointer and
// keys (a press on one frame, the release on the next); run with a file name to keep the picture.
#include <string>

#include "engine/core/float_text.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "example.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// The showcase's own colours (a night background, dark panels, a pink accent).
constexpr engine::Color kBackground = engine::rgb(0x0E1220);
constexpr engine::Color kPanel = engine::rgb(0x161B2E, 0.92f);
constexpr engine::Color kEdge = engine::rgb(0x2A3150);
constexpr engine::Color kAccent = engine::rgb(0xFF3BAB);
constexpr engine::Color kSuccess = engine::rgb(0x3DDC84);
constexpr engine::Color kMuted = engine::rgb(0xA8B0C8);

void themed(engine::Slider& slider) {
    slider.track_color = kEdge;
    slider.fill_color = kAccent;
}
void themed(engine::InputField& field) {
    field.background_color = kPanel;
    field.edge_color = kEdge;
    field.focus_color = kAccent;
    field.placeholder_color = kMuted;
}

std::string shortest(float v) {
    return engine::format_shortest(v);
}

// A child with a rect pinned at `anchor` (pivot at the same corner), `pos` from it, of `size`.
GameObject* rect_child(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* obj = parent->create_child(name);
    auto* rt = obj->add_component<engine::RectTransform>();
    rt->pivot = anchor;
    rt->place(anchor, pos, size);
    return obj;
}

engine::Text* label(GameObject* obj, const std::string& text, float size,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    auto* t = obj->add_component<engine::Text>();
    t->text = text;
    t->font_size = size;
    t->alignment = align;
    return t;
}

engine::Button* button(GameObject* parent, const std::string& name, const std::string& caption, Vec2 pos,
                       Vec2 size, bool primary) {
    GameObject* obj = rect_child(parent, name, {0, 0}, pos, size);
    auto* img = obj->add_component<engine::Image>();
    img->corner_radius = 18;
    img->color = kAccent;
    if (!primary) img->outline_width = 4;
    auto* b = obj->add_component<engine::Button>();
    GameObject* text = obj->create_child("Label");
    text->add_component<engine::RectTransform>()->stretch();
    label(text, caption, 44);
    return b;
}

engine::Text* text_at(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos,
                      Vec2 size, float font = 34) {
    return label(rect_child(parent, name, {0, 0}, pos, size), text, font, engine::TextAnchor::MiddleLeft);
}

// Counts key presses: the keyboard path of the demo.
struct DemoKeys : engine::Component {
    engine::Ref<engine::Text> counter;
    int presses = 0;
    void update() override {
        if (!engine::Input::key_down("Space")) return;
        ++presses;
        if (counter) counter->text = "Keys: " + std::to_string(presses);
    }
};

GameObject* add_badge(GameObject* canvas) {
    GameObject* badge = rect_child(canvas, "Badge", {0.5f, 0}, {0, 150}, {420, 110});
    badge->add_component<engine::CanvasGroup>()->blocks_raycasts = false;
    badge->get_component<engine::CanvasGroup>()->alpha = 0;
    label(badge, "PERFECT", 72)->color = kSuccess;
    auto* anim = badge->add_component<engine::Animator>();
    anim->add_state({"idle", 0, false, "", {engine::Animator::alpha("", 0, 0, 0, 0)}, {}});
    anim->add_state(
        {"pop",
         1.0f,
         false,
         "idle",
         {engine::Animator::alpha("", 1, 1, 0, 0), engine::Animator::scale("", 0.2f, 1.2f, 0, 0.15f),
          engine::Animator::scale("", 1.2f, 1, 0.15f, 0.1f), engine::Animator::alpha("", 1, 0, 0.7f, 0.3f)},
         {}});
    anim->add_transition({"", "pop", "Pop", "", 0});
    return badge;
}

void add_dialog(GameObject* canvas, engine::Button* open) {
    GameObject* dialog = canvas->create_child("Dialog");
    dialog->add_component<engine::RectTransform>()->stretch();
    dialog->add_component<engine::Image>()->color = {0, 0, 0,
                                                     0.6f};  // the dimmed backdrop catches the pointer
    GameObject* window = rect_child(dialog, "Window", {0.5f, 0.5f}, {0, 0}, {1000, 560});
    window->get_component<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    auto* panel = window->add_component<engine::Image>();
    panel->color = kPanel;
    panel->corner_radius = 18;
    GameObject* edge = window->create_child("Edge");
    edge->add_component<engine::RectTransform>()->stretch();
    auto* edge_img = edge->add_component<engine::Image>();
    edge_img->color = kEdge;
    edge_img->outline_width = 3;
    edge_img->corner_radius = 18;
    edge_img->raycast_target = false;
    text_at(window, "DialogText", "A PANEL OVER THE OTHERS", {80, 120}, {840, 100}, 44)->alignment =
        engine::TextAnchor::MiddleCenter;
    engine::Button* close = button(window, "CloseDialog", "CLOSE", {320, 380}, {360, 120}, true);
    close->backs_out = true;
    dialog->set_active(false);
    engine::Ref<GameObject> dialog_ref(dialog);
    open->on_click.add_listener([dialog_ref] {
        if (dialog_ref) dialog_ref->set_active(true);
    });
    close->on_click.add_listener([dialog_ref] {
        if (dialog_ref) dialog_ref->set_active(false);
    });
}

void build_showcase(engine::Scene& scene) {
    scene.create_object("Main Camera")->add_component<engine::Camera>();
    GameObject* canvas = scene.create_object("DemoCanvas");
    canvas->add_component<engine::Canvas>();

    GameObject* bg = canvas->create_child("Background");
    bg->add_component<engine::RectTransform>()->stretch();
    auto* bg_img = bg->add_component<engine::Image>();
    bg_img->color = kBackground;
    bg_img->raycast_target = false;

    GameObject* title = rect_child(canvas, "Title", {0.5f, 0}, {0, 48}, {1400, 100});
    label(title, "WIDGET <color=#FF3BAB>SHOWCASE</color>", 72);

    // Buttons: a counter, a disabled one, one inside a locked group.
    engine::Button* tap = button(canvas, "DemoButton", "TAP ME", {120, 220}, {360, 120}, true);
    engine::Text* clicks = text_at(canvas, "ClickCount", "Clicks: 0", {520, 220}, {500, 120});
    auto count = std::make_shared<int>(0);
    tap->on_click.add_listener([count, clicks_ref = engine::Ref<engine::Text>(clicks)] {
        ++*count;
        if (clicks_ref) clicks_ref->text = "Clicks: " + std::to_string(*count);
    });
    button(canvas, "DisabledButton", "DISABLED", {120, 380}, {360, 120}, false)->interactable = false;
    GameObject* locked = rect_child(canvas, "LockedGroup", {0, 0}, {520, 380}, {360, 120});
    locked->add_component<engine::CanvasGroup>()->interactable = false;
    button(locked, "LockedButton", "LOCKED", {0, 0}, {360, 120}, false);

    // Sliders: a 0..1 level with its bar, and whole-number gears 1..6.
    GameObject* level = rect_child(canvas, "LevelSlider", {0, 0}, {120, 560}, {600, 120});
    auto* level_slider = level->add_component<engine::Slider>();
    themed(*level_slider);
    engine::Text* level_value = text_at(canvas, "LevelValue", "0", {740, 560}, {240, 120});
    GameObject* bar = rect_child(canvas, "LevelBar", {0, 0}, {148, 690}, {544, 24});
    auto* bar_img = bar->add_component<engine::Image>();
    bar_img->color = kAccent;
    bar_img->corner_radius = 12;
    bar_img->fill_amount = 0;
    level_slider->on_value_changed.add_listener(
        [v = engine::Ref<engine::Text>(level_value), b = engine::Ref<engine::Image>(bar_img)](float value) {
            if (v) v->text = shortest(value);
            if (b) b->fill_amount = value;
        });

    GameObject* gears = rect_child(canvas, "GearSlider", {0, 0}, {120, 760}, {600, 120});
    auto* gear_slider = gears->add_component<engine::Slider>();
    themed(*gear_slider);
    gear_slider->set_range(1, 6);
    gear_slider->set_whole_numbers(true);
    gear_slider->set_value_without_notify(3);
    engine::Text* gear_value = text_at(canvas, "GearValue", "Gear 3", {740, 760}, {240, 120});
    gear_slider->on_value_changed.add_listener([v = engine::Ref<engine::Text>(gear_value)](float value) {
        if (v) v->text = "Gear " + std::to_string(static_cast<int>(value));
    });

    // A text field whose edit greets by name.
    GameObject* name = rect_child(canvas, "NameField", {0, 0}, {1100, 220}, {640, 120});
    auto* field = name->add_component<engine::InputField>();
    themed(*field);
    field->placeholder = "YOUR NAME";
    field->character_limit = 16;
    engine::Text* echo = text_at(canvas, "NameEcho", "", {1100, 360}, {700, 80});
    echo->color = kMuted;
    field->on_end_edit.add_listener([e = engine::Ref<engine::Text>(echo)](const std::string& text) {
        if (e) e->text = text.empty() ? "" : "Hello, <color=#27E0FF>" + text + "</color>";
    });

    engine::Text* keys = text_at(canvas, "KeyCount", "Keys: 0", {1100, 640}, {500, 80});
    canvas->add_component<DemoKeys>()->counter = keys;

    engine::Button* open = button(canvas, "OpenDialog", "OPEN DIALOG", {1100, 480}, {440, 120}, false);
    GameObject* badge = add_badge(canvas);
    tap->on_click.add_listener([b = engine::Ref<GameObject>(badge)] {
        if (b) b->get_component<engine::Animator>()->set_trigger("Pop");  // the badge pops on every click
    });
    add_dialog(canvas, open);
}

}  // namespace

// The first object named `name` and its component T.
template <typename T>
T* find(const std::string& name) {
    for (T* c : engine::find_objects_of_type_all<T>())
        if (c->game_object().name() == name) return c;
    return nullptr;
}

int main(int argc, char** argv) {
    example::Run run("widget_showcase", 960, 540, build_showcase);
    engine::ScriptedInput finger;
    auto tap = [&](const std::string& name) {  // down on one frame, up on the next, at the rect's centre
        const Vec2 at = engine::Canvas::to_output(find<engine::RectTransform>(name)->centre());
        const int id = finger.press(at);
        run.frames(1);
        finger.release(id, at);
        run.frames(1);
    };
    auto key = [&](const char* name) {
        finger.key(name, true);
        run.frames(1);
        finger.key(name, false);
        run.frames(1);
    };
    auto text = [](const std::string& name) { return find<engine::Text>(name)->text; };

    tap("DemoButton");
    tap("DemoButton");
    tap("DisabledButton");
    tap("LockedButton");
    run.check(text("ClickCount") == "Clicks: 2",
              "two taps on the button counted; the disabled and locked ones did nothing");
    run.check(find<engine::CanvasGroup>("Badge")->alpha > 0.5f, "the badge popped up");
    run.seconds(2);
    run.check(find<engine::CanvasGroup>("Badge")->alpha < 0.01f, "and faded out again");

    // A slider's track runs between the handle's half widths: 28 units in from either end of its rect.
    auto slide = [&](const std::string& name, float fraction) {
        const engine::RectF r = find<engine::RectTransform>(name)->screen_rect();
        const Vec2 at = engine::Canvas::to_output({r.x + 28 + fraction * (r.w - 56), r.y + r.h / 2});
        finger.release(finger.press(at), at);
        run.frames(2);
    };
    slide("LevelSlider", 0.25f);
    run.check(text("LevelValue") == "0.25",
              "a press a quarter along the level slider set " + text("LevelValue"));
    slide("GearSlider", 0.8f);  // 1 + 0.8 × 5 = 5
    run.check(text("GearValue") == "Gear 5", "the gear slider takes whole numbers: " + text("GearValue"));

    tap("NameField");
    finger.type("Sam");
    run.frames(1);
    key("Return");
    run.check(text("NameEcho") == "Hello, <color=#27E0FF>Sam</color>",
              "the field's edit greeted: " + text("NameEcho"));
    key("Space");
    run.check(text("KeyCount") == "Keys: 1", "Space counted once");

    run.draw();  // the picture: every widget as the checks left it
    tap("OpenDialog");
    run.check(find<engine::RectTransform>("Dialog")->game_object().active_in_hierarchy(),
              "the dialog opened");
    tap("DemoButton");  // under the dialog's backdrop
    run.check(text("ClickCount") == "Clicks: 2", "its backdrop keeps taps off the button behind it");
    tap("CloseDialog");
    run.check(!find<engine::RectTransform>("Dialog")->game_object().active_in_hierarchy(), "CLOSE closed it");
    return run.finish(argc, argv);
}
