// The one engine: its construction and teardown, the structure version, and the cached lists of live
// objects and components (one per pass) that the frame loop and the lookups read.
#include "engine/core/engine.h"

#include <cassert>

namespace engine {
namespace {
uint64_t g_last_structure_version = 0;  // shared by every engine, so a version is never seen twice
}  // namespace

Engine::Engine() : structure_version_(++g_last_structure_version) {
    assert(!current_ && "one engine at a time");
    current_ = this;
}

Engine::Engine(Beside) : structure_version_(++g_last_structure_version), beside_(true) {}

Engine::~Engine() {
    // An engine beside the running one tears its objects down as the running one, then hands back.
    Engine* const outer = current_ == this ? nullptr : current_;
    current_ = this;
    if (auto* active = scenes_.active_scene()) teardown_scene(*active);
    teardown_scene(scenes_.kept_scene());
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    scenes_.replace_active(nullptr);
    scenes_.release_kept();
    current_ = outer;
}

void Engine::collect_tree(GameObject& obj, bool include_inactive, std::vector<GameObject*>& out) {
    if (!include_inactive && !obj.active_self()) return;
    out.push_back(&obj);
    for (size_t i = 0; i < obj.children().size(); ++i)
        collect_tree(*obj.children()[i], include_inactive, out);
}

void Engine::note_structure_change() {
    if (current_) current_->structure_version_ = ++g_last_structure_version;
}

const std::vector<GameObject*>& Engine::active_objects() {
    if (objects_version_ != structure_version_) {
        cached_objects_ = all_objects(false);
        objects_version_ = structure_version_;
    }
    return cached_objects_;
}

// The components' lists have their own version: a lookup by type may list the objects in the middle of
// an awake(), when the later components of that object are not awake yet; only the passes list those.
const std::vector<GameObject*>& Engine::live_objects() {
    if (cached_version_ != structure_version_) {
        active_objects();
        cached_components_.clear();
        for (Pass* pass : {&starts_, &fixed_updates_, &updates_, &late_updates_}) pass->live.clear();
        for (GameObject* obj : cached_objects_) {
            if (obj->destroy_pending()) continue;
            for (auto& c : obj->components())
                if (c->enabled_ && c->awoken_) {
                    Component* comp = c.get();
                    cached_components_.push_back(comp);
                    if (!comp->started_) starts_.live.push_back(comp);
                    if (comp->hooks_ & Component::kFixedUpdateHook) fixed_updates_.live.push_back(comp);
                    if (comp->hooks_ & Component::kUpdateHook) updates_.live.push_back(comp);
                    if (comp->hooks_ & Component::kLateUpdateHook) late_updates_.live.push_back(comp);
                }
        }
        cached_version_ = structure_version_;
    }
    return cached_objects_;
}

const std::vector<Component*>& Engine::live_components() {
    live_objects();
    return cached_components_;
}

std::vector<GameObject*> Engine::all_objects(bool include_inactive) const {
    if (!include_inactive && objects_version_ == structure_version_) return cached_objects_;
    std::vector<GameObject*> out;
    auto* self = const_cast<Engine*>(this);
    if (Scene* s = self->scenes_.active_scene())
        for (size_t i = 0; i < s->roots().size(); ++i) collect_tree(*s->roots()[i], include_inactive, out);
    Scene& kept = self->scenes_.kept_scene();
    for (size_t i = 0; i < kept.roots().size(); ++i) collect_tree(*kept.roots()[i], include_inactive, out);
    return out;
}

void Engine::broadcast_pause(bool paused) {
    auto comps = live_components();  // a copy: a handler may add or remove objects
    for (Component* c : comps) c->on_application_pause(paused);
}

}  // namespace engine
