#pragma once
// A circle of `radius` around `offset` (scaled by the object's largest world scale).
#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void set_radius(float radius);

  protected:
    void build_shapes(ShapeSink& sink) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
