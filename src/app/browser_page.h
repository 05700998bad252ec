#pragma once
// The game's side of the web page (web/page.js): copying the save folder to the browser's persistent
// storage as the sync schedule and the one-writer rule decide, the hidden page's pause, and the query
// hook. Only the browser build has a page; elsewhere this does nothing.
namespace engine {
class Engine;
}

namespace app {

/// Connects the running game to its page; call once the window is open.
void start_browser_page(engine::Engine& engine);
/// The game was asked to quit in the browser, where there is nothing to quit to: the progress is saved
/// and sent to storage, and the page says the game has closed and starts it again on a tap.
void close_browser_page();

}  // namespace app
