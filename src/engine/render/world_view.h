#pragma once
// WorldView: how world units map to the pixels of one frame (from the main camera), and WorldPose:
// where an object's local axes land in the world, which is what drawing needs from a transform.
#include "engine/core/math.h"

namespace engine {

class Transform;

struct WorldView {
    Vec2 center;                       ///< world point at the middle of the frame
    float pixels_per_unit = 72;        ///< frame height / (2 × orthographic size)
    float width = 1280, height = 720;  ///< pixels

    /// World units (y up) to frame pixels (origin top left, y down).
    Vec2 to_screen(Vec2 world) const {
        return {(world.x - center.x) * pixels_per_unit + width * 0.5f,
                height * 0.5f - (world.y - center.y) * pixels_per_unit};
    }
    Vec2 to_world(Vec2 pixels) const {
        return {(pixels.x - width * 0.5f) / pixels_per_unit + center.x,
                (height * 0.5f - pixels.y) / pixels_per_unit + center.y};
    }
    /// Whether a circle of `radius_px` around a frame point touches the frame.
    bool touches(Vec2 screen, float radius_px) const {
        return screen.x + radius_px >= 0 && screen.y + radius_px >= 0 && screen.x - radius_px <= width &&
               screen.y - radius_px <= height;
    }
};

/// The world image of an object's local frame: origin and the world vectors of its local unit axes.
struct WorldPose {
    Vec2 origin, axis_x{1, 0}, axis_y{0, 1};
    float z = 0;  ///< world depth

    static WorldPose of(const Transform& transform);
    Vec2 apply(Vec2 local) const { return origin + axis_x * local.x + axis_y * local.y; }
    /// Negative when the object is mirrored (an odd number of negative scales).
    float determinant() const { return axis_x.x * axis_y.y - axis_x.y * axis_y.x; }

    /// The pose as rotate-after-scale: world rotation in degrees (counter-clockwise), scale along the
    /// local axes (positive), and whether the local x axis is mirrored. Shear is dropped.
    struct Decomposed {
        float degrees = 0;
        Vec2 scale{1, 1};
        bool mirrored = false;
    };
    Decomposed decompose() const;
};

}  // namespace engine
