/*
 * Owns a scene's root objects, handing them in and out as unique_ptrs and telling Engine of each
 * change to the root list.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"

namespace engine {

Scene::~Scene() {
    // Objects go while the systems still exist; the members' own destruction order would take the
    // systems first.
    roots_.clear();
    systems_.clear();
}

GameObject* Scene::create_object(const std::string& name) {
    auto obj = std::make_unique<GameObject>(name, this);
    GameObject* raw = obj.get();
    roots_.push_back(std::move(obj));
    Engine::note_structure_change();
    return raw;
}

std::unique_ptr<GameObject> Scene::take_root(GameObject* obj) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == obj) {
            auto owned = std::move(*it);
            roots_.erase(it);
            Engine::note_structure_change();
            return owned;
        }
    // Not a root here, so ownership has not moved.
    return nullptr;
}

void Scene::add_root(std::unique_ptr<GameObject> obj, int index) {
    Engine::note_structure_change();
    obj->set_scene_recursive(this);
    // With 3 roots, index 3 inserts at the end; -1 or 4 appends.
    if (index < 0 || index > static_cast<int>(roots_.size()))
        roots_.push_back(std::move(obj));
    else
        roots_.insert(roots_.begin() + index, std::move(obj));
}

}  // namespace engine
