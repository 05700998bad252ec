#pragma once
// Scene: the root objects of one loaded scene plus its per-scene systems (physics world, ...).
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

/// A per-scene service stepped by the engine. fixed_step runs after every fixed_update of a step;
/// after_fixed_step delivers what the step produced (collision events).
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void fixed_step(float /*dt*/) {}
    virtual void after_fixed_step() {}
    /// Called before an object (and so its components) is deleted.
    virtual void on_object_destroyed(GameObject&) {}
};

class Scene {
  public:
    Scene(std::string name, int build_index) : name_(std::move(name)), build_index_(build_index) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }
    /// True once the scene has run its first frame (its components have started).
    bool started() const { return frames_run_ > 0; }

    /// Creates a root object (awake rules as GameObject::add_component).
    GameObject* create_object(const std::string& name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    /// The scene's system of type T, created on first use.
    template <typename T>
    T& system() {
        auto it = systems_.find(typeid(T));
        if (it == systems_.end()) {
            auto owned = std::make_unique<T>();
            T& ref = *owned;
            system_order_.push_back(owned.get());
            systems_.emplace(typeid(T), std::move(owned));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <typename T>
    T* find_system() const {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    const std::vector<SceneSystem*>& systems() const { return system_order_; }

  private:
    friend class Engine;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    std::unique_ptr<GameObject> take_root(GameObject* obj);
    void add_root(std::unique_ptr<GameObject> obj, int index = -1);

    std::string name_;
    int build_index_;
    uint64_t frames_run_ = 0;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> system_order_;
};

}  // namespace engine
