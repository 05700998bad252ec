#pragma once
// The UI pass. Each root canvas draws itself through its renderer overlay; draw_ui draws every root
// canvas in order at once (tests, benchmarks). Sizes follow the painter: its width and height are the
// output the canvas scales to.
namespace engine {

class Canvas;
class Painter;

void draw_canvas(Canvas& canvas, Painter& painter);
void draw_ui(Painter& painter);

}  // namespace engine
