/*
 * Walks a canvas's objects depth first and hands a visitor one node for each. A node starts as a
 * copy of its parent's, so opacity, shade, clip and nearest control flow down without leaking to
 * siblings. The collector flattens the same walk into a list.
 */
#include "engine/ui/ui_node.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

constexpr float kDisabledOpacity = 0.4f;
constexpr float kPressedShade = 0.8f;

void walk(GameObject& obj, const UiNode& parent, bool is_canvas, Vec2 canvas_size, UiVisitor& visitor) {
    // Returning here drops the whole subtree, and neither enter() nor leave() runs, so the two
    // stay paired.
    if (!obj.active_self() || obj.destroy_pending()) return;
    UiNode n = parent;
    n.object = &obj;
    // These two describe this object alone, so the values copied from the parent are reset.
    n.own_rect = false;
    n.raycast_target = false;
    RectTransform* rect = nullptr;
    RectMask* mask = nullptr;
    Selectable* control = nullptr;
    for (auto& c : obj.components()) {
        Component* comp = c.get();
        if (auto* rt = dynamic_cast<RectTransform*>(comp)) {
            rect = rt;
        } else if (auto* ui = dynamic_cast<UiBehaviour*>(comp)) {
            if (!ui->enabled()) continue;
            if (ui->is_raycast_target()) n.raycast_target = true;
            if (auto* s = dynamic_cast<Selectable*>(ui)) control = s;
        } else if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            if (!g->enabled()) continue;
            n.alpha *= g->alpha;
            if (!g->interactable) n.interactable = false;
            if (!g->blocks_raycasts) n.blocks_raycasts = false;
        } else if (auto* m = dynamic_cast<RectMask*>(comp)) {
            if (m->enabled()) mask = m;
        }
    }
    // The components are only gathered above, so their order doesn't matter to the layout, mask
    // and control steps from here on.
    if (is_canvas) {
        n.layout = {Affine2{}, {0, 0, canvas_size.x, canvas_size.y}};
        n.own_rect = true;
    } else if (rect) {
        n.layout = rect->layout_in(parent.layout);
        n.own_rect = true;
    }
    if (mask) {
        const RectF r = bounds(n.layout.to_canvas, n.layout.rect);
        // Needs the layout settled above. Nested masks can only narrow the clip: spans 0 to 100
        // and 50 to 200 leave 50 to 100.
        n.clip = n.clipped ? intersect(n.clip, r) : r;
        n.clipped = true;
    }
    if (control) {
        n.selectable = control;
        n.control_interactable = control->interactable && n.interactable;
        // The dimming multiplies down the tree: a disabled control inside another is drawn at 0.4
        // × 0.4 = 0.16.
        if (!n.control_interactable)
            n.alpha *= kDisabledOpacity;
        else if (control->is_pressed())
            n.shade *= kPressedShade;
    }
    visitor.enter(n);
    for (size_t i = 0; i < obj.children().size(); ++i)
        walk(*obj.children()[i], n, false, canvas_size, visitor);
    visitor.leave(n);
}

class Collector : public UiVisitor {
  public:
    explicit Collector(std::vector<UiNode>& out) : out_(out) {}
    void enter(const UiNode& n) override {
        out_.push_back(n);
        // The stack holds the indices of the open ancestors. A canvas with children A and B, where
        // A has child C, is listed as canvas, A, C, B with parents -1, 0, 1, 0.
        out_.back().parent = stack_.empty() ? -1 : stack_.back();
        stack_.push_back(static_cast<int>(out_.size()) - 1);
    }
    void leave(const UiNode&) override { stack_.pop_back(); }

  private:
    std::vector<UiNode>& out_;
    std::vector<int> stack_;
};

}  // namespace

void walk_canvas(Canvas& canvas, UiVisitor& visitor, Vec2 reference_size) {
    UiNode root;
    walk(canvas.game_object(), root, true, reference_size, visitor);
}

std::vector<UiNode> collect_ui_nodes() {
    std::vector<UiNode> nodes;
    Collector collector(nodes);
    const Vec2 size = Canvas::reference_size();
    // The collector is shared, so indices run on across canvases; each walk leaves its stack empty
    // for the next.
    for (Canvas* c : Canvas::root_canvases()) walk_canvas(*c, collector, size);
    return nodes;
}

}  // namespace engine
