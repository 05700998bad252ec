#pragma once
// Base of everything a Ref can point at: carries the liveness token that Refs watch.
#include <memory>

namespace engine {

class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// Shared liveness token: it dies with the object, so weak copies read as expired afterwards.
    const std::shared_ptr<char>& liveness() const { return liveness_; }

  private:
    std::shared_ptr<char> liveness_ = std::make_shared<char>(0);
};

}  // namespace engine
