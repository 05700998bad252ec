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

}  // namespace app
