// Development keys on the player's car: gas on the up arrow (press and release) and shift-down on left Control inside the
// desktop development host (outside the garage), and F for full screen everywhere.
#include <SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "game/car/car.h"

namespace game {
namespace {

bool on_development_host() {
    const int p = engine::Application::platform();
    return p == static_cast<int>(engine::PlatformCode::DesktopDevHost) ||
           p == static_cast<int>(engine::PlatformCode::WindowsDevHost);
}

void toggle_full_screen() {
    if (engine::Screen::full_screen()) {
        engine::Screen::set_resolution(800, 500, false);
        return;
    }
    auto modes = engine::Screen::resolutions();
    if (modes.empty()) return;
    auto largest = *std::max_element(modes.begin(), modes.end(), [](const auto& a, const auto& b) {
        return a.width * a.height < b.width * b.height;
    });
    engine::Screen::set_resolution(largest.width, largest.height, true);
}

}  // namespace

void car::update() {
    if (!isMine || Bot) return;
    engine::Scene* scene = engine::Engine::get().scenes().active_scene();
    if (on_development_host() && scene && scene->name() != "garage") {
        // Pressing and releasing the key drive the gas, so the on-screen gas still works beside it.
        if (engine::Input::key_down(SDLK_UP)) Gas = true;
        if (engine::Input::key_up(SDLK_UP)) Gas = false;
        if (!Clutch && engine::Input::key_down(SDLK_LCTRL)) ShiftDown();
    }
    if (engine::Input::key_down(SDLK_f)) toggle_full_screen();
}

}  // namespace game
