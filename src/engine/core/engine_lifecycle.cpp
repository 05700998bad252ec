// Objects coming and going: scene switches and their teardown, builds (instantiate and scene builds
// delay awake() until the outermost build ends), activation, and deferred destruction.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void Engine::switch_scene(const std::string& name) {
    note_structure_change();
    const SceneBuilder* builder = scenes_.builder_for(name);
    if (!builder) return;
    for (auto& hook : load_hooks_) hook();
    if (Scene* old = scenes_.active_scene()) teardown_scene(*old);
    process_destroys(true);
    reap_routines();
    auto old = scenes_.replace_active(std::make_unique<Scene>(name, scenes_.build_index_of(name)));
    old.reset();
    Scene& fresh = *scenes_.active_scene();
    begin_build();
    (*builder)(fresh);
    end_build(nullptr);
}

// Three passes over the whole scene: on_disable, then on_destroy, then the systems' notices. No
// object is deleted here, so a hook can still reach the others.
void Engine::teardown_scene(Scene& scene) {
    // Deliver on_disable/on_destroy while everything still exists, then let the scene delete them.
    for (size_t i = 0; i < scene.roots().size(); ++i) {
        GameObject& root = *scene.roots()[i];
        deliver_disable(root);
    }
    std::vector<GameObject*> objs;
    for (size_t i = 0; i < scene.roots().size(); ++i) collect_tree(*scene.roots()[i], true, objs);
    for (GameObject* o : objs)
        for (auto& c : o->components()) {
            stop_routines_of(c.get());
            if (c->awoken_) c->on_destroy();
        }
    for (GameObject* o : objs)
        for (SceneSystem* sys : scene.systems()) sys->on_object_destroyed(*o);
}

GameObject* Engine::instantiate(const ObjectTemplate& tmpl, Vec3 position, float rotation,
                                Transform* parent) {
    Scene* scene = scenes_.active_scene();
    if (!scene) {
        log_line("instantiate without an active scene: ", tmpl.name);
        return nullptr;
    }
    begin_build();
    GameObject* obj = scene->create_object(tmpl.name);
    obj->transform().set_local_position(position);
    obj->transform().set_local_rotation(rotation);
    if (tmpl.build) tmpl.build(*obj);
    if (parent) obj->transform().set_parent(parent, false);
    end_build(obj);
    return obj;
}

// Builds nest: an instantiate() inside a scene builder runs at depth 2, so it only lists its root
// and returns at depth 1; the outer call reaches 0 and awakens everything. That root may be listed
// again as a scene root, which does no harm because awaken_tree() skips hooks already delivered.
void Engine::end_build(GameObject* root) {
    if (root)
        build_roots_.push_back(root);
    else if (Scene* s = scenes_.active_scene())
        for (size_t i = 0; i < s->roots().size(); ++i) build_roots_.push_back(s->roots()[i].get());
    if (--build_depth_ > 0) return;
    // Empties the member list first, since an awake() may instantiate and so fill build_roots_
    // again.
    auto roots = std::move(build_roots_);
    build_roots_.clear();
    // Kept objects may have gained components during the scene build, while on_component_added()
    // held their awake() back.
    if (!root) {
        Scene& kept = scenes_.kept_scene();
        for (size_t i = 0; i < kept.roots().size(); ++i) roots.push_back(kept.roots()[i].get());
    }
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (r) awaken_tree(*r);
}

// Can run again over the same tree: each flag is set before its hook, so a hook that leads back
// here is not called twice. A component gets its awake() and on_enable() before the next one's
// awake(), and parents come before children.
void Engine::awaken_tree(GameObject& obj) {
    if (!obj.active_in_hierarchy()) return;
    note_structure_change();
    Ref<GameObject> self(&obj);
    for (size_t i = 0; i < obj.components().size(); ++i) {
        Component* c = obj.components()[i].get();
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        if (!self || !obj.active_in_hierarchy()) return;
        if (c->enabled_ && !c->enable_called_) {
            c->enable_called_ = true;
            c->on_enable();
        }
    }
    for (size_t i = 0; i < obj.children().size(); ++i) awaken_tree(*obj.children()[i]);
}

void Engine::on_component_added(Component* c) {
    if (build_suspended()) return;
    if (c->owner_->active_in_hierarchy()) awaken_tree(*c->owner_);
}

void Engine::on_activation_changed(GameObject& obj, bool now_active) {
    if (now_active) {
        if (!build_suspended()) awaken_tree(obj);
    } else {
        deliver_disable(obj);
    }
}

void Engine::deliver_disable(GameObject& obj) {
    for (size_t i = 0; i < obj.components().size(); ++i) {
        Component* c = obj.components()[i].get();
        stop_routines_of(c);
        if (c->enable_called_) {
            c->enable_called_ = false;
            c->on_disable();
        }
    }
    for (size_t i = 0; i < obj.children().size(); ++i) {
        GameObject& child = *obj.children()[i];
        // Reads active_self() because set_active() has already cleared active_in_hierarchy() for
        // the whole subtree.
        if (child.active_self()) deliver_disable(child);
    }
}

void Engine::destroy(GameObject* obj, float delay) {
    if (!obj) return;
    if (delay <= 0) obj->destroy_pending_ = true;
    note_structure_change();
    // Due by scaled time: at time 10 a delay of 2.5 gives 12.5, and a time scale of 0 postpones
    // it.
    destroys_.push_back({Ref<GameObject>(obj), {}, time_.time + std::max(0.f, delay)});
}

void Engine::destroy(Component* component) {
    if (!component) return;
    destroys_.push_back({{}, Ref<Component>(component), time_.time});
}

void Engine::process_destroys(bool all_due) {
    for (size_t i = 0; i < destroys_.size(); ++i) {
        if (!all_due && destroys_[i].due > time_.time + kTimeEpsilon) continue;
        // Copied and erased before the delete, because hooks may queue more destroys and shift the
        // entries. At i = 0 the decrement wraps and the loop's ++i brings it back to 0, so no
        // entry is skipped.
        PendingDestroy d = destroys_[i];
        destroys_.erase(destroys_.begin() + static_cast<long>(i));
        --i;
        if (GameObject* o = d.obj.get())
            delete_object(o);
        else if (Component* c = d.component.get())
            delete_component(c);
    }
}

void Engine::delete_object(GameObject* obj) {
    note_structure_change();
    Ref<GameObject> self(obj);
    deliver_disable(*obj);
    std::vector<GameObject*> tree;
    collect_tree(*obj, true, tree);
    for (GameObject* o : tree)
        for (auto& c : o->components()) {
            stop_routines_of(c.get());
            if (c->awoken_) c->on_destroy();
        }
    // A hook may have led to the object's deletion already; the pointers in tree would then
    // dangle.
    if (!self) return;
    if (Scene* s = obj->scene())
        for (GameObject* o : tree)
            for (SceneSystem* sys : s->systems()) sys->on_object_destroyed(*o);
    if (GameObject* parent = obj->parent()) {
        auto& siblings = parent->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == obj) {
                siblings.erase(it);
                break;
            }
    } else if (Scene* s = obj->scene()) {
        s->take_root(obj).reset();
    }
}

void Engine::delete_component(Component* c) {
    note_structure_change();
    GameObject& owner = *c->owner_;
    stop_routines_of(c);
    if (c->enable_called_) {
        c->enable_called_ = false;
        c->on_disable();
    }
    // Pairs with awake(): a component that never awoke gets no on_destroy() either.
    if (c->awoken_) c->on_destroy();
    auto& comps = owner.components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            comps.erase(it);
            break;
        }
}

}  // namespace engine
