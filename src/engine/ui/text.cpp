/*
 * Draws a label by laying it out in output pixels, with the font scaled by the same factor, so
 * that measuring and drawing use one font size. layout() returns runs placed relative to the box's
 * top left, and draw() adds that corner to each.
 */
#include "engine/ui/text.h"

#include "engine/ui/ui_draw_context.h"

namespace engine {

std::string Text::displayed_text() const {
    return rich_text ? strip_color_tags(text) : text;
}

FontStyle Text::font(float pixels_per_unit) const {
    FontStyle f;
    f.path = font_path;
    f.size_px = font_size * pixels_per_unit;
    f.bold = bold;
    f.italic = italic;
    return f;
}

TextLayout Text::layout(Painter& painter, Vec2 box, float pixels_per_unit) const {
    const FontStyle f = font(pixels_per_unit);
    std::vector<TextRun> runs =
        rich_text ? parse_color_tags(text, color) : std::vector<TextRun>{{text, color}};
    // A tagged alpha of 1 under a label alpha of 0.5 becomes 0.5; runs in the label's own colour
    // already carry it and would be faded twice.
    for (TextRun& run : runs)
        if (!(run.color == color)) run.color.a *= color.a;  // fading the label fades its tagged parts too
    return layout_text(runs, box, alignment, wrap,
                       [&](const std::string& s) { return painter.measure_text(s, f); });
}

void Text::draw(UiDrawContext& ctx) {
    if (text.empty() || ctx.tinted(color).a <= 0) return;
    const float ppu = ctx.pixel_scale();
    const RectF r = ctx.rect();
    const TextLayout laid = layout(ctx.painter(), {r.w * ppu, r.h * ppu}, ppu);
    const FontStyle f = font(ppu);
    // Text is not turned: a turned label draws upright at its place.
    const Vec2 origin = ctx.to_output({r.x, r.y});
    const RectF box = ctx.output_bounds(r);
    // Centres the unturned box inside the turned rect's bounds, which keeps the label's middle in
    // place.
    const Vec2 top_left =
        ctx.axis_aligned() ? origin : Vec2{box.x + (box.w - r.w * ppu) / 2, box.y + (box.h - r.h * ppu) / 2};
    for (const PlacedRun& run : laid.runs)
        ctx.painter().draw_text(run.text, top_left + run.position, f, ctx.tinted(run.color));
}

}  // namespace engine
