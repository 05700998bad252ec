#pragma once
// InputField: a one-line text box. A click (press and release on it) gives it the keyboard focus and
// selects its whole text, so typing replaces it; typed text (SDL text input) goes in at the end,
// Backspace takes the last character away (or the selected text), Enter ends the edit. A press
// anywhere else, or the field going away, also ends the edit. on_value_changed fires on every
// change, on_end_edit with the final text when an edit ends.
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class InputField : public Selectable {
  public:
    UiEvent<const std::string&> on_value_changed;
    UiEvent<const std::string&> on_end_edit;
    std::string placeholder;
    int character_limit = 0;  ///< characters (not bytes); 0 means no limit
    float font_size = 34;     ///< reference units
    std::string font_path;
    // White text on a dark grey box with a grey edge, white when focused; a game gives its fields its
    // own colours.
    Color text_color{1, 1, 1, 1};
    Color placeholder_color{0.6f, 0.6f, 0.6f, 1};
    Color background_color{0.15f, 0.15f, 0.15f, 1};
    Color edge_color{0.4f, 0.4f, 0.4f, 1};
    Color focus_color{1, 1, 1, 1};
    float corner_radius = 18;

    const std::string& text() const { return text_; }
    /// Replaces the text (cut to the limit); fires on_value_changed when it changes.
    void set_text(const std::string& text);
    void set_text_without_notify(const std::string& text);
    bool is_focused() const;
    /// Takes the keyboard focus (as a click does).
    void focus();
    /// Ends the edit if focused (fires on_end_edit).
    void end_edit();

    void on_pointer_up(const PointerEvent&, bool over) override;
    void on_focus_lost() override;
    void on_keyboard_frame() override;
    void on_disable() override;
    void draw(UiDrawContext& ctx) override;

  private:
    std::string limited(const std::string& text) const;
    std::string text_;
    bool all_selected_ = false;
};

/// Number of UTF-8 characters in s.
size_t utf8_length(const std::string& s);
/// s without its last UTF-8 character.
std::string utf8_drop_last(const std::string& s);

}  // namespace engine
