#pragma once
// The SDL side of the input layer: the window's events into Input and GameControllers. Mouse positions
// (window points) are scaled by Screen::pixel_scale(), finger positions (0..1) by the Screen size. The
// window listens through Input::listen_to_window(); the engine's own tests feed events here directly. Game
// code never sees an SDL event.
union SDL_Event;

namespace engine {

/// Mouse, wheel, fingers, keys and text input; controller events go on to feed_sdl_controller_event.
void feed_sdl_input_event(const SDL_Event& event);
/// Controllers plugged in and unplugged, their buttons and axes. Other events are ignored.
void feed_sdl_controller_event(const SDL_Event& event);

}  // namespace engine
