#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <sstream>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
uint64_t g_last_structure_version = 0;      // shared by every engine, so a version is never seen twice
constexpr int kMaxFixedStepsPerFrame = 10;  // a long frame may not spiral into ever more steps
constexpr double kTimeEpsilon = 1e-9;

void collect(GameObject& obj, bool include_inactive, std::vector<GameObject*>& out) {
    if (!include_inactive && !obj.active_self()) return;
    out.push_back(&obj);
    for (size_t i = 0; i < obj.children().size(); ++i) collect(*obj.children()[i], include_inactive, out);
}
}  // namespace

Engine::Engine() : structure_version_(++g_last_structure_version) {
    assert(!g_engine && "one engine at a time");
    g_engine = this;
}

Engine::~Engine() {
    if (auto* active = scenes_.active_scene()) teardown_scene(*active);
    teardown_scene(scenes_.kept_scene());
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    scenes_.replace_active(nullptr);
    scenes_.release_kept();
    g_engine = nullptr;
}

Engine& Engine::get() {
    assert(g_engine);
    return *g_engine;
}
bool Engine::exists() {
    return g_engine != nullptr;
}

// ---- frame order ----

void Engine::frame(float real_dt) {
    frame_timing_.begin_frame();
    if (auto due = scenes_.take_due_load()) switch_scene(*due);

    time_.unscaled_delta_time = real_dt;
    time_.unscaled_time += real_dt;
    Clock::tick(real_dt);  // a simulated device clock runs with the frames
    time_.delta_time = real_dt * time_.time_scale;
    time_.time += time_.delta_time;
    ++time_.frame_count;

    fixed_accumulator_ += time_.delta_time;
    int steps = 0;
    while (fixed_accumulator_ + kTimeEpsilon >= time_.fixed_delta_time && steps < kMaxFixedStepsPerFrame) {
        fixed_accumulator_ -= time_.fixed_delta_time;
        fixed_step();
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) fixed_accumulator_ = 0;

    run_starts();
    run_pass(updates_, &Component::update);
    run_pass(late_updates_, &Component::late_update);

    resume_routines(RoutineWait::Seconds);
    if (render_hook_) render_hook_();
    resume_routines(RoutineWait::EndOfFrame);
    reap_routines();

    process_destroys(false);
    if (auto* active = scenes_.active_scene()) ++active->frames_run_;
    for (auto& hook : end_hooks_) hook();
    frame_timing_.end_frame();
}

void Engine::run_for(double seconds) {
    const double end = time_.unscaled_time + seconds - kTimeEpsilon;
    while (time_.unscaled_time < end) frame(1.f / 60.f);
}

void Engine::fixed_step() {
    time_.in_fixed_step = true;
    const float frame_delta = time_.delta_time;
    time_.delta_time = time_.fixed_delta_time;
    time_.fixed_time += time_.fixed_delta_time;

    run_starts();
    run_pass(fixed_updates_, &Component::fixed_update);
    if (Scene* s = scenes_.active_scene()) {
        for (SceneSystem* sys : s->systems()) sys->fixed_step(time_.fixed_delta_time);
        for (SceneSystem* sys : s->systems()) sys->after_fixed_step();
    }
    time_.delta_time = frame_delta;
    time_.in_fixed_step = false;
}

void Engine::run_starts() {
    live_objects();
    if (starts_.live.empty()) return;
    starts_.running.assign(starts_.live.begin(), starts_.live.end());
    for (Component* c : starts_.running)
        if (!c->started_ && c->is_active_and_enabled()) {
            c->started_ = true;
            c->start();
        }
    // Everything listed is active and enabled (a change to that rebuilds the list), so all have started
    // unless a start() changed the structure, which rebuilt the list already.
    if (cached_version_ == structure_version_) starts_.live.clear();
}

void Engine::run_pass(Pass& pass, void (Component::*hook)()) {
    live_objects();
    pass.running.assign(pass.live.begin(), pass.live.end());
    for (Component* c : pass.running)
        if (c->started_ && c->is_active_and_enabled()) (c->*hook)();
}

void Engine::note_structure_change() {
    if (g_engine) g_engine->structure_version_ = ++g_last_structure_version;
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
        for (size_t i = 0; i < s->roots().size(); ++i) collect(*s->roots()[i], include_inactive, out);
    Scene& kept = self->scenes_.kept_scene();
    for (size_t i = 0; i < kept.roots().size(); ++i) collect(*kept.roots()[i], include_inactive, out);
    return out;
}

// ---- scenes ----

void Engine::switch_scene(const std::string& name) {
    note_structure_change();
    const SceneBuilder* builder = scenes_.builder_for(name);
    if (!builder) return;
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

void Engine::teardown_scene(Scene& scene) {
    // Deliver on_disable/on_destroy while everything still exists, then let the scene delete them.
    for (size_t i = 0; i < scene.roots().size(); ++i) {
        GameObject& root = *scene.roots()[i];
        deliver_disable(root);
    }
    std::vector<GameObject*> objs;
    for (size_t i = 0; i < scene.roots().size(); ++i) collect(*scene.roots()[i], true, objs);
    for (GameObject* o : objs)
        for (auto& c : o->components()) {
            stop_routines_of(c.get());
            if (c->awoken_) c->on_destroy();
        }
    for (GameObject* o : objs)
        for (SceneSystem* sys : scene.systems()) sys->on_object_destroyed(*o);
}

// ---- building and activation ----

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

void Engine::end_build(GameObject* root) {
    if (root)
        build_roots_.push_back(root);
    else if (Scene* s = scenes_.active_scene())
        for (size_t i = 0; i < s->roots().size(); ++i) build_roots_.push_back(s->roots()[i].get());
    if (--build_depth_ > 0) return;
    auto roots = std::move(build_roots_);
    build_roots_.clear();
    if (!root) {
        Scene& kept = scenes_.kept_scene();
        for (size_t i = 0; i < kept.roots().size(); ++i) roots.push_back(kept.roots()[i].get());
    }
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (r) awaken_tree(*r);
}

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
        if (child.active_self()) deliver_disable(child);
    }
}

void Engine::broadcast_pause(bool paused) {
    auto comps = live_components();  // a copy: a handler may add or remove objects
    for (Component* c : comps) c->on_application_pause(paused);
}

// ---- destruction ----

void Engine::destroy(GameObject* obj, float delay) {
    if (!obj) return;
    if (delay <= 0) obj->destroy_pending_ = true;
    note_structure_change();
    destroys_.push_back({Ref<GameObject>(obj), {}, time_.time + std::max(0.f, delay)});
}

void Engine::destroy(Component* component) {
    if (!component) return;
    destroys_.push_back({{}, Ref<Component>(component), time_.time});
}

void Engine::process_destroys(bool all_due) {
    for (size_t i = 0; i < destroys_.size(); ++i) {
        if (!all_due && destroys_[i].due > time_.time + kTimeEpsilon) continue;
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
    collect(*obj, true, tree);
    for (GameObject* o : tree)
        for (auto& c : o->components()) {
            stop_routines_of(c.get());
            if (c->awoken_) c->on_destroy();
        }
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
    if (c->awoken_) c->on_destroy();
    auto& comps = owner.components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            comps.erase(it);
            break;
        }
}

// ---- routines ----

RoutineHandle Engine::start_routine(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner || !owner->game_object().active_in_hierarchy()) {
        log_line("routine not started: its object is inactive");
        h.destroy();
        return {};
    }
    routines_.push_back({next_routine_id_++, h, owner, owner->liveness(), false, false});
    auto it = std::prev(routines_.end());
    const uint64_t id = it->id;
    it->running = true;
    h.resume();
    it->running = false;
    if (h.promise().finished && !it->stopped) {
        h.destroy();
        it->handle = {};
        it->stopped = true;
    }
    return {id};
}

void Engine::stop_routine(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r.id == handle.id) r.stopped = true;
    reap_routines();
}

void Engine::stop_routines_of(const Component* owner) {
    bool any = false;
    for (auto& r : routines_)
        if (r.owner == owner) r.stopped = any = true;
    if (any) reap_routines();
}

size_t Engine::running_routine_count() const {
    size_t n = 0;
    for (auto& r : routines_)
        if (!r.stopped) ++n;
    return n;
}

void Engine::resume_routines(RoutineWait phase) {
    const uint64_t pass = ++routine_pass_;
    for (auto it = routines_.begin(); it != routines_.end(); ++it) {
        RoutineEntry& r = *it;
        if (r.stopped || r.running || !r.handle) continue;
        if (r.owner_alive.expired()) {
            r.stopped = true;
            continue;
        }
        auto& p = r.handle.promise();
        if (p.wait_pass >= pass) continue;  // suspended during this pass
        bool due = false;
        if (phase == RoutineWait::EndOfFrame) {
            due = p.wait == RoutineWait::EndOfFrame;
        } else {
            if (p.wait == RoutineWait::NextFrame)
                due = time_.frame_count > p.wait_frame;
            else if (p.wait == RoutineWait::Seconds)
                due = time_.frame_count > p.wait_frame && time_.time + kTimeEpsilon >= p.wake_time;
        }
        if (!due) continue;
        r.running = true;
        r.handle.resume();
        r.running = false;
        if (p.finished) r.stopped = true;
    }
}

void Engine::reap_routines() {
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (it->stopped && !it->running) {
            if (it->handle) it->handle.destroy();
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- finding ----

GameObject* find_with_tag(const std::string& tag) {
    for (GameObject* o : Engine::get().all_objects(false))
        if (o->tag() == tag && !o->destroy_pending()) return o;
    return nullptr;
}

std::vector<GameObject*> find_objects_with_tag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : Engine::get().all_objects(false))
        if (o->tag() == tag && !o->destroy_pending()) out.push_back(o);
    return out;
}

GameObject* find_object(const std::string& name_or_path, bool include_inactive) {
    std::vector<std::string> parts;
    std::stringstream in(name_or_path);
    for (std::string p; std::getline(in, p, '/');)
        if (!p.empty()) parts.push_back(p);
    if (parts.empty()) return nullptr;
    for (GameObject* o : Engine::get().all_objects(include_inactive)) {
        if (o->destroy_pending()) continue;
        if (!include_inactive && !o->active_in_hierarchy()) continue;
        const GameObject* at = o;
        bool match = true;
        for (size_t i = parts.size(); i-- > 0;) {
            if (!at || at->name() != parts[i]) {
                match = false;
                break;
            }
            at = at->parent();
        }
        if (match) return o;
    }
    return nullptr;
}

}  // namespace engine
