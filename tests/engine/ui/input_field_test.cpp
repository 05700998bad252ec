/*
 * Drives an InputField with scripted taps, text and keys, and checks its text, its focus and the
 * two events it raises. FieldWorld puts the field beside an ordinary button and records the string
 * of each event, so a test can compare the whole history and not just the last state. The helpers
 * hand input to the scripted pointer and then run a frame, which is when the field sees it.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

struct FieldWorld : UiWorld {
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
    FieldWorld() {
        field = rect(nullptr, "ip_connect", 100, 100, 600, 120)->add_component<InputField>();
        // The listeners capture this, so a FieldWorld has to stay where it was constructed.
        field->on_value_changed.add_listener([this](const std::string& s) { changes.push_back(s); });
        field->on_end_edit.add_listener([this](const std::string& s) { ends.push_back(s); });
        button(nullptr, "Elsewhere", 1000, 600);
    }
    void type(const std::string& text) {
        pointer.type(text);
        frame();
    }
    void key(const std::string& name) {
        pointer.key(name, true);
        // Press and release fall on separate frames, so one call makes one complete key press.
        frame();
        pointer.key(name, false);
        frame();
    }
};

TEST(UiInputField, ClickFocusesTypingAndBackspaceEditAndEnterEnds) {
    FieldWorld w;
    w.type("ignored");  // no focus yet
    EXPECT_EQ(w.field->text(), "");
    w.tap({400, 160});
    ASSERT_TRUE(w.field->is_focused());
    w.type("10.0.0.");
    w.type("7");
    w.key("Backspace");
    w.type("9");
    EXPECT_EQ(w.field->text(), "10.0.0.9");
    EXPECT_EQ(w.changes, (std::vector<std::string>{"10.0.0.", "10.0.0.7", "10.0.0.", "10.0.0.9"}));
    EXPECT_TRUE(w.ends.empty());
    w.key("Return");
    EXPECT_FALSE(w.field->is_focused());
    EXPECT_EQ(w.ends, (std::vector<std::string>{"10.0.0.9"}));
}

TEST(UiInputField, FocusSelectsAllSoTypingReplacesAndAPressElsewhereEnds) {
    FieldWorld w;
    w.field->set_text_without_notify("old");
    w.tap({400, 160});
    w.type("new");
    EXPECT_EQ(w.field->text(), "new");
    w.tap({1050, 650});  // the other button
    EXPECT_FALSE(w.field->is_focused());
    EXPECT_EQ(w.ends, (std::vector<std::string>{"new"}));
    // Backspace on a fresh focus clears the selected text.
    w.tap({400, 160});
    w.key("Backspace");
    EXPECT_EQ(w.field->text(), "");
}

TEST(UiInputField, LimitAndMultiByteCharacters) {
    FieldWorld w;
    w.field->character_limit = 4;
    w.tap({400, 160});
    w.type("Гонка!");  // six characters, two bytes each for the Cyrillic ones
    // The limit counts characters: a limit of four bytes would have stopped at two Cyrillic
    // letters.
    EXPECT_EQ(w.field->text(), "Гонк");
    w.key("Backspace");
    EXPECT_EQ(w.field->text(), "Гон");
    w.field->game_object().set_active(false);  // the field going away ends the edit
    // No frame runs after set_active(false), so the end event has to be raised within that call.
    EXPECT_EQ(w.ends, (std::vector<std::string>{"Гон"}));
}

}  // namespace
