/*
 * Maintains the tree of objects and components and tells the engine when it changes. Each object
 * caches whether it is active through its parents, and set_active() refreshes that cache down the
 * subtree before the engine delivers any hook. Structure changes are noted before the engine call
 * that may run awake(), so its cached lists are rebuilt.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it belongs to.
    children_.clear();
    components_.clear();
}

void GameObject::refresh_active_in_hierarchy() {
    // Reads the parent's cached value, so the parent must be up to date first; the recursion runs
    // top down.
    active_in_hierarchy_ = active_self_ && (!parent_ || parent_->active_in_hierarchy_);
    for (auto& c : children_) c->refresh_active_in_hierarchy();
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    const bool was = active_in_hierarchy();
    active_self_ = active;
    refresh_active_in_hierarchy();
    Engine::note_structure_change();
    const bool now = active_in_hierarchy();
    // Under an inactive parent both values are false, so only the flag changes and no hook runs.
    if (was != now && Engine::exists()) Engine::get().on_activation_changed(*this, now);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    Engine::note_structure_change();
    if (Engine::exists()) Engine::get().on_component_added(raw);
}

GameObject* GameObject::create_child(const std::string& name) {
    auto child = std::make_unique<GameObject>(name, scene_);
    child->parent_ = this;
    child->active_in_hierarchy_ = active_in_hierarchy_;
    GameObject* raw = child.get();
    children_.push_back(std::move(child));
    Engine::note_structure_change();
    return raw;
}

void GameObject::set_scene_recursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->set_scene_recursive(scene);
}

}  // namespace engine
