#pragma once
// UiNode: one object of a canvas tree as the UI pass sees it, with its layout and everything it
// inherits from above (opacity, tint, canvas groups, masks). walk_canvas() visits a canvas's tree in
// draw order (parents before children, earlier siblings first) and is shared by drawing and the hit
// test.
#include <vector>

#include "engine/render/painter.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class GameObject;
class Selectable;

struct UiNode {
    GameObject* object = nullptr;
    RectLayout layout;         ///< the object's rect (its parent's when it has no RectTransform)
    bool own_rect = false;     ///< it has a RectTransform (or is the canvas)
    float alpha = 1;           ///< product of canvas-group alphas and the disabled-control opacity
    float shade = 1;           ///< colour factor (0.8 inside a pressed control)
    bool interactable = true;  ///< no canvas group above says otherwise
    bool blocks_raycasts = true;
    bool clipped = false;
    RectF clip;                         ///< canvas-space clip from RectMask ancestors (when clipped)
    Selectable* selectable = nullptr;   ///< the nearest control at or above this object
    bool control_interactable = false;  ///< that control takes the pointer
    bool raycast_target = false;        ///< a component of this object catches the pointer
    int parent = -1;                    ///< index of the parent node in a collected list
};

class UiVisitor {
  public:
    virtual ~UiVisitor() = default;
    virtual void enter(const UiNode&) {}
    virtual void leave(const UiNode&) {}
};

/// Visits the active objects of the canvas's tree, the canvas object first, for a canvas of
/// `reference_size` units (Canvas::reference_size() for the screen).
void walk_canvas(Canvas& canvas, UiVisitor& visitor, Vec2 reference_size);

/// Every node of every root canvas, in draw order (bottom first), with parent indices.
std::vector<UiNode> collect_ui_nodes();

}  // namespace engine
