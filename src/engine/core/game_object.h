#pragma once
// GameObject: a named node of the scene tree that owns its components and its children.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
  public:
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void set_layer(int layer) {
        layer_ = layer;
        ++layer_changes_;
    }
    /// Grows with every set_layer() of any object (the physics refilters colliders only after one).
    static uint64_t layer_changes() { return layer_changes_; }

    bool active_self() const { return active_self_; }
    /// Active itself and every parent active (kept per object, refreshed when an activation or a parent
    /// changes).
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    /// Delivers on_enable/on_disable (and a first awake) to every component whose state changes.
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Adds a component; awake() runs at once if the object is active (after the build, inside
    /// instantiate or a scene build).
    template <typename T, typename... Args>
    T* add_component(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->hooks_ = Component::hooks_overridden_by<T>();
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    template <typename T>
    T* get_component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// This object's and its descendants' components of type T (inactive ones too when asked).
    template <typename T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) {
        std::vector<T*> out;
        collect_in_children<T>(out, include_inactive);
        return out;
    }
    template <typename T>
    T* get_component_in_children(bool include_inactive = false) {
        auto all = get_components_in_children<T>(include_inactive);
        return all.empty() ? nullptr : all.front();
    }

    /// Creates a child object (awake rules as add_component).
    GameObject* create_child(const std::string& name);

    /// Marked by destroy(); the object goes away at the end of the frame.
    bool destroy_pending() const { return destroy_pending_; }

  private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class SceneManager;
    template <typename T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) {
        if (!include_inactive && !active_in_hierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->collect_in_children<T>(out, include_inactive);
    }
    void attach(std::unique_ptr<Component> component);
    void set_scene_recursive(Scene* scene);
    /// Recomputes active_in_hierarchy() here and below, from the parent's.
    void refresh_active_in_hierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroy_pending_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    inline static uint64_t layer_changes_ = 0;
};

template <typename T>
T* Component::get_component() const {
    return owner_->get_component<T>();
}

}  // namespace engine
