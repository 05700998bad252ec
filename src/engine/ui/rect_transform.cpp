/*
 * Turns anchors, pivot, offsets and the object's local rotation and scale into a rect plus a
 * matrix to canvas space. Nothing is cached: layout_of() climbs the parents by recursion to a
 * non-nested Canvas, then applies layout_in() at each RectTransform on the way back down. size(),
 * screen_rect(), centre() and contains() repeat that walk on every call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchor_min = anchor_max = anchor;
    anchored_position = position;
    size_delta = size;
}

void RectTransform::stretch(float left, float top, float right, float bottom) {
    anchor_min = {0, 0};
    anchor_max = {1, 1};
    pivot = {0.5f, 0.5f};
    size_delta = {-(left + right), -(top + bottom)};
    // With the pivot centred, unequal insets shift the centre by half their difference: in a
    // 100-wide parent, left 20 and right 0 give width 80 and centre 60, so the rect spans 20 to
    // 100.
    anchored_position = {(left - right) / 2, (top - bottom) / 2};
}

float RectTransform::rotation() const {
    return transform().local_rotation();
}
void RectTransform::set_rotation(float degrees) {
    transform().set_local_rotation(degrees);
}
Vec2 RectTransform::scale() const {
    return transform().local_scale().xy();
}
void RectTransform::set_scale(Vec2 s) {
    transform().set_local_scale({s.x, s.y, transform().local_scale().z});
}

RectLayout RectTransform::layout_in(const RectLayout& parent) const {
    const RectF& p = parent.rect;
    const Vec2 box_min{p.x + anchor_min.x * p.w, p.y + anchor_min.y * p.h};
    const Vec2 box_max{p.x + anchor_max.x * p.w, p.y + anchor_max.y * p.h};
    const Vec2 size{box_max.x - box_min.x + size_delta.x, box_max.y - box_min.y + size_delta.y};
    const Vec2 reference{box_min.x + (box_max.x - box_min.x) * pivot.x,
                         box_min.y + (box_max.y - box_min.y) * pivot.y};
    const Vec2 at = reference + anchored_position;
    // The rightmost factor acts first: scale, then turn, then move. The returned rect starts at
    // minus pivot times size, which puts the pivot at the origin, so scale and turn act about it.
    const Affine2 local = Affine2::translate(at) * Affine2::rotation(rotation()) * Affine2::scaling(scale());
    return {parent.to_canvas * local, {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}};
}

RectLayout canvas_layout() {
    const Vec2 size = Canvas::reference_size();
    return {Affine2{}, {0, 0, size.x, size.y}};
}

ObjectLayout layout_of(const GameObject& obj) {
    if (auto* c = obj.get_component<Canvas>(); c && !c->is_nested()) return {canvas_layout(), true};
    const GameObject* parent = obj.parent();
    if (!parent) return {};
    ObjectLayout up = layout_of(*parent);
    if (!up.ok) return {};
    if (auto* rt = obj.get_component<RectTransform>()) return {rt->layout_in(up.layout), true};
    return up;
}

RectLayout RectTransform::layout() const {
    // Drops `ok`: outside a canvas the result is a default-constructed layout, not an error.
    return layout_of(game_object()).layout;
}
Vec2 RectTransform::size() const {
    const RectF r = layout().rect;
    return {r.w, r.h};
}
RectF RectTransform::screen_rect() const {
    const RectLayout l = layout();
    return bounds(l.to_canvas, l.rect);
}
RectF RectTransform::output_rect() const {
    const RectF r = screen_rect();
    const float s = Canvas::scale();
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}
Vec2 RectTransform::centre() const {
    const RectLayout l = layout();
    return l.to_canvas.apply(centre_of(l.rect));
}
bool RectTransform::contains(Vec2 canvas_point) const {
    const RectLayout l = layout();
    // A matrix with zero determinant has no inverse to bring the point into the rect's own space.
    if (l.to_canvas.determinant() == 0) return false;  // scaled to nothing
    return l.rect.contains(l.to_canvas.inverse().apply(canvas_point));
}

Canvas* RectTransform::canvas() const {
    for (const GameObject* g = &game_object(); g; g = g->parent())
        if (auto* c = g->get_component<Canvas>()) {
            // Goes on past the nearest canvas, so a widget in a nested one gets the topmost.
            Canvas* outer = c;
            for (const GameObject* up = g->parent(); up; up = up->parent())
                if (auto* oc = up->get_component<Canvas>()) outer = oc;
            return outer;
        }
    return nullptr;
}

}  // namespace engine
