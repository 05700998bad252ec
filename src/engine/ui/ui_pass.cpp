/*
 * Draws a canvas by walking its tree and letting the enabled UI components of each visible object
 * paint themselves, so children land over their parents. A masking object's clip is pushed on
 * entry and popped on leaving, which covers its descendants too. The focus ring is drawn after the
 * whole tree.
 */
#include "engine/ui/ui_pass.h"

#include "engine/core/game_object.h"
#include "engine/render/painter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_node.h"

namespace engine {
namespace {

class DrawVisitor : public UiVisitor {
  public:
    DrawVisitor(Painter& painter, float scale) : painter_(painter), scale_(scale) {}

    void enter(const UiNode& n) override {
        const bool masks = mask_of(n);
        if (masks) {
            // The walk has already narrowed this clip by the outer masks; here it only goes from
            // canvas units to pixels.
            const RectF c = n.clip;
            painter_.push_clip({c.x * scale_, c.y * scale_, c.w * scale_, c.h * scale_});
        }
        // Must come before the opacity check, because leave() also runs for invisible nodes and
        // pops one entry each time.
        masked_.push_back(masks);
        if (n.alpha <= 0) return;
        UiDrawContext ctx(painter_, n, scale_);
        for (auto& c : n.object->components())
            if (auto* ui = dynamic_cast<UiBehaviour*>(c.get()); ui && ui->enabled()) ui->draw(ctx);
    }
    void leave(const UiNode&) override {
        if (masked_.back()) painter_.pop_clip();
        masked_.pop_back();
    }

  private:
    static bool mask_of(const UiNode& n) {
        if (!n.clipped) return false;
        auto* m = n.object->get_component<RectMask>();
        return m && m->enabled();
    }
    Painter& painter_;
    float scale_;
    std::vector<bool> masked_;
};

}  // namespace

void draw_canvas(Canvas& canvas, Painter& painter) {
    const Vec2 output{static_cast<float>(painter.width()), static_cast<float>(painter.height())};
    if (output.x <= 0 || output.y <= 0) return;
    const float scale = Canvas::scale_for(output);
    DrawVisitor visitor(painter, scale);
    // The walk lays out in reference units, so the output is divided by the scale: 1920 pixels at
    // scale 0.5 are 3840 units.
    walk_canvas(canvas, visitor, output * (1.f / scale));
    FocusNavigator::instance().draw_ring(canvas, painter, scale);
}

void draw_ui(Painter& painter) {
    for (Canvas* c : Canvas::root_canvases()) draw_canvas(*c, painter);
}

}  // namespace engine
