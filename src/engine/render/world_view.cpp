/*
 * Samples a Transform into a flat 2D pose, then splits that pose into the rotation, scale and
 * mirroring that image drawing takes.
 */
#include "engine/render/world_view.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

WorldPose WorldPose::of(const Transform& t) {
    WorldPose pose;
    pose.origin = t.transform_point({0, 0});
    pose.axis_x = t.transform_point({1, 0}) - pose.origin;
    pose.axis_y = t.transform_point({0, 1}) - pose.origin;
    pose.z = t.position().z;
    return pose;
}

WorldPose::Decomposed WorldPose::decompose() const {
    Decomposed d;
    const float det = determinant();
    d.mirrored = det < 0;
    d.scale.x = axis_x.length();
    // A collapsed x axis has no direction and would divide by zero below, so it yields zero scale.
    if (d.scale.x <= 0) return {0, {0, 0}, false};
    // Mirrored: axis_x = R(θ)·(−sx, 0), so θ comes from the reversed axis.
    const float angle = d.mirrored ? std::atan2(-axis_x.y, -axis_x.x) : std::atan2(axis_x.y, axis_x.x);
    d.degrees = angle * kRadToDeg;
    // Area over base gives the height across the x axis: axes (2, 0) and (1, 3) have determinant
    // 6, so scale.y is 3.
    d.scale.y = std::fabs(det) / d.scale.x;
    return d;
}

}  // namespace engine
