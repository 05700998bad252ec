#pragma once
// A rectangle of `size` centred on `offset`, turned by `angle` degrees within the object.
#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size() const { return size_; }
    void set_size(Vec2 size);
    float angle() const { return angle_; }
    void set_angle(float degrees);

  protected:
    void build_shapes(ShapeSink& sink) const override;

  private:
    Vec2 size_{1, 1};
    float angle_ = 0;
};

}  // namespace engine
