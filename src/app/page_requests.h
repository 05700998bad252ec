#pragma once
// What the web page asks of the game between frames: the browser's back (the gesture, the button), and
// the texts the page shows over the game, in the player's language. Natively the `page` script command
// makes the same calls, so they are tested without a browser.
#include <string>

namespace app {

struct PageBack {
    /// At the garage's root Back has nothing to close: the page may let a second back leave.
    bool at_root = false;
    /// What the page shows when at_root ("PRESS BACK AGAIN TO LEAVE", translated); empty otherwise.
    std::string notice;
};

/// The browser's back as the game's own Back: an Esc press on the next frame, which closes the screen or
/// popup on top, or in a race does what Esc does there. At the garage's root nothing is pressed.
PageBack press_page_back();

/// `english` in the player's language, as the scene's texts are translated; unchanged without a table.
std::string page_text(const std::string& english);

/// The name of the active scene ("" before the first).
std::string active_scene_name();

}  // namespace app
