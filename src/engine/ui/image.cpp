/*
 * Draws the graphic as a sprite, an outline or a fill, in that order of preference, and cuts it
 * down to fill_amount.
 */
#include "engine/ui/image.h"

#include "engine/ui/ui_draw_context.h"

namespace engine {

void Image::draw(UiDrawContext& ctx) {
    const Color c = ctx.tinted(color);
    const float fill = clamp01(fill_amount);
    if (c.a <= 0 || fill <= 0) return;
    const RectF r = ctx.rect();
    auto shape = [&](RectF area) {
        if (!sprite.empty())
            ctx.image(sprite, area, c);
        else if (outline_width > 0)
            ctx.outline(area, corner_radius, outline_width, c);
        else
            ctx.fill(area, c, corner_radius);
    };
    if (fill >= 1) {
        shape(r);
        return;
    }
    // Vertical fill moves the top down: at 0.25 a rect 100 high starts 75 lower and is 25 high.
    const RectF part = fill_method == FillMethod::Horizontal
                           ? RectF{r.x, r.y, r.w * fill, r.h}
                           : RectF{r.x, r.y + r.h * (1 - fill), r.w, r.h * fill};
    if (!ctx.axis_aligned()) {
        shape(part);  // a turned bar shows its filled part as its own shape
        return;
    }
    // Clipping the full shape keeps its corners and sprite undistorted, where drawing into the
    // smaller rect would squeeze them.
    ctx.painter().push_clip(ctx.output_bounds(part));
    shape(r);
    ctx.painter().pop_clip();
}

}  // namespace engine
