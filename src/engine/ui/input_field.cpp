#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_context.h"

namespace engine {
namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
constexpr float kPadding = 24;  // reference units between the edge and the text
constexpr float kCaretWidth = 3;
}  // namespace

size_t utf8_length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!continuation(c)) ++n;
    return n;
}

// Steps back over continuation bytes, then drops the lead byte as well: "é" is C3 A9, so both
// bytes go. An empty string stays empty.
std::string utf8_drop_last(const std::string& s) {
    size_t end = s.size();
    while (end > 0 && continuation(static_cast<unsigned char>(s[end - 1]))) --end;
    return s.substr(0, end > 0 ? end - 1 : 0);
}

std::string InputField::limited(const std::string& text) const {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        while (i + len < text.size() && continuation(static_cast<unsigned char>(text[i + len]))) ++len;
        // A limit of 0 or below means no limit. The cut falls between whole characters, never
        // inside a multi-byte one.
        if (character_limit > 0 && chars == static_cast<size_t>(character_limit)) break;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != 0x7f) out += text.substr(i, len);  // one line: control characters stay out
        ++chars;
        i += len;
    }
    return out;
}

void InputField::set_text(const std::string& text) {
    const std::string next = limited(text);
    if (next == text_) return;
    text_ = next;
    on_value_changed.invoke(text_);
}

void InputField::set_text_without_notify(const std::string& text) {
    text_ = limited(text);
}

bool InputField::is_focused() const {
    return EventSystem::instance().focused() == this;
}

void InputField::focus() {
    if (is_focused()) return;
    EventSystem::instance().set_focus(this);
    // The first typed text or backspace then replaces the whole text instead of adding to its end.
    all_selected_ = true;
}

void InputField::end_edit() {
    if (is_focused()) EventSystem::instance().set_focus(nullptr);
}

void InputField::on_pointer_up(const PointerEvent&, bool over) {
    if (over) focus();
}

void InputField::on_focus_lost() {
    all_selected_ = false;
    on_end_edit.invoke(text_);
}

// Gives up the focus at once, so on_end_edit fires during the disable if the field was being
// edited.
void InputField::on_disable() {
    end_edit();
}

void InputField::on_keyboard_frame() {
    if (!is_interactable()) return;
    std::string next = text_;
    const std::string& typed = Input::text_typed();
    const bool backspace = Input::key_down(engine::Key::Backspace);
    if (all_selected_ && (!typed.empty() || backspace)) {
        next.clear();
        all_selected_ = false;
    } else if (backspace) {
        next = utf8_drop_last(next);
    }
    next += typed;
    set_text(next);
    if (Input::key_down(engine::Key::Return) || Input::key_down(engine::Key::KeypadEnter)) end_edit();
}

void InputField::draw(UiDrawContext& ctx) {
    const RectF r = ctx.rect();
    const bool focused = is_focused();
    ctx.fill(r, ctx.tinted(background_color), corner_radius);
    ctx.outline(r, corner_radius, focused ? 3.f : 2.f, ctx.tinted(focused ? focus_color : edge_color));

    const bool show_placeholder = text_.empty() && !focused;
    const std::string& shown = show_placeholder ? placeholder : text_;
    const float ppu = ctx.pixel_scale();
    // The painter measures and draws in output pixels, so the font size, caret and text box are
    // all scaled from reference units.
    FontStyle font;
    font.path = font_path;
    font.size_px = font_size * ppu;
    const RectF inner{r.x + kPadding, r.y, std::fmax(0.f, r.w - 2 * kPadding), r.h};
    const RectF box = ctx.output_bounds(inner);
    Color color = ctx.tinted(show_placeholder ? placeholder_color : text_color);
    Painter& p = ctx.painter();
    p.push_clip(box);
    float text_w = 0;
    if (!shown.empty()) {
        const TextLayout laid = layout_text({{shown, color}}, {box.w, box.h}, TextAnchor::MiddleLeft, false,
                                            [&](const std::string& s) { return p.measure_text(s, font); });
        // A long text keeps its end in view.
        text_w = laid.size.x;
        // Zero while the text and caret fit. With a box 200 wide, text 260 and a caret of 3, the
        // shift is -63, which puts the caret at 197, just inside the right edge.
        const float shift = std::fmin(0.f, box.w - text_w - kCaretWidth * ppu);
        for (const PlacedRun& run : laid.runs)
            p.draw_text(run.text, {box.x + run.position.x + shift, box.y + run.position.y}, font, run.color);
        text_w += shift;
    }
    const double t = Engine::exists() ? Engine::get().time().unscaled_time : 0;
    // The caret shows for the first half of each second, on unscaled time so that it keeps
    // blinking when game time is slowed or stopped.
    if (focused && std::fmod(t, 1.0) < 0.5) {
        const float h = font.size_px;
        p.fill_rect({box.x + text_w, box.y + (box.h - h) / 2, kCaretWidth * ppu, h}, ctx.tinted(text_color));
    }
    p.pop_clip();
}

}  // namespace engine
