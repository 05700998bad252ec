#pragma once
// The engine: owns time, scenes, routines and deferred destruction, and runs the frame order
// (engine_frame_loop.cpp; objects coming and going in engine_lifecycle.cpp, routines in
// engine_routines.cpp, the lookups in engine_find.cpp):
//   1. a pending scene load (the scene-load hooks run first: the input layer drops what no device holds);
//   2. as many fixed steps as game time allows (each: start() of new components, every fixed_update(),
//      every scene system's fixed_step(), then after_fixed_step() for collision events): the frame's
//      game time joins a backlog and every whole 0.02 s of it is one step, the rest kept for the next
//      frame. A frame runs at most 10 steps (0.2 s); one that needed more (a stall) runs 10 and drops
//      the rest of its backlog instead of carrying it on, so physics falls behind game time after a
//      stall rather than making the next frames longer with extra steps;
//   3. start() of new components, every update(), every late_update();
//   4. resumed routines; 5. the render hook; 6. end-of-frame routines;
//   7. deferred destroys that are due; 8. end-of-frame hooks (the progress store commits here).
// The frame's timing covers all of these (and, in a window, the input read before them).
#include <cassert>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/frame_timing.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object_template.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;

    /// An engine beside the running one (or beside none): it runs only inside a Use scope, so a
    /// simulation of its own (a headless run of one car) can be stepped between the frames of the
    /// game's engine without touching that engine's objects, time or routines.
    struct Beside {};
    explicit Engine(Beside);
    /// Makes `engine` the running one until the scope ends, then the one before it again.
    class Use {
      public:
        explicit Use(Engine& engine) : outer_(current_) { current_ = &engine; }
        ~Use() { current_ = outer_; }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

      private:
        Engine* outer_;
    };

    /// The one running engine; only valid while an Engine exists. Inline: every hook asks for it.
    static Engine& get() {
        assert(current_);
        return *current_;
    }
    static bool exists() { return current_ != nullptr; }

    /// Runs one frame of `real_dt` seconds (headless runs use 1/60).
    void frame(float real_dt);
    /// Runs frames of 1/60 s until `seconds` of unscaled time have passed.
    void run_for(double seconds);

    Time& time() { return time_; }
    SceneManager& scenes() { return scenes_; }
    /// How long the game thread worked on each frame (see frame_timing.h).
    FrameTiming& frame_timing() { return frame_timing_; }

    /// Builds an object from the template in the active scene (nullptr without one) and awakens it
    /// before returning. The pointer stays valid until the object is destroyed (at the end of the frame
    /// of its destroy(), or when its scene unloads); keep a Ref<GameObject> to hold it longer.
    GameObject* instantiate(const ObjectTemplate& tmpl, Vec3 position = {}, float rotation = 0,
                            Transform* parent = nullptr);
    /// Marks the object (and its children) for deletion at the end of this frame, or after `delay`
    /// seconds of game time.
    void destroy(GameObject* obj, float delay = 0);
    void destroy(Component* component);

    void set_render_hook(std::function<void()> hook) { render_hook_ = std::move(hook); }
    void add_end_of_frame_hook(std::function<void()> hook) { end_hooks_.push_back(std::move(hook)); }
    /// Runs at every scene switch, before the old scene goes.
    void add_scene_load_hook(std::function<void()> hook) { load_hooks_.push_back(std::move(hook)); }
    /// Sends on_application_pause to every active component.
    void broadcast_pause(bool paused);

    /// Every active-in-hierarchy object of the active and kept scenes, depth first.
    std::vector<GameObject*> all_objects(bool include_inactive = false) const;
    /// The same objects as all_objects(false), kept until the next structural change and not copied.
    const std::vector<GameObject*>& active_objects();
    /// Changes with every structural change (an object or component added, destroyed, moved, activated
    /// or enabled, or a scene change); never repeats, not even across engines.
    uint64_t structure_version() const { return structure_version_; }
    /// Routines started and not yet finished or stopped.
    size_t running_routine_count() const;

  private:
    // The object model reports its changes and runs routines through these.
    friend class Component;
    friend class GameObject;
    friend class Scene;
    friend class Transform;
    friend struct WaitAwaiter;

    /// Called whenever objects or components come, go, move or change activation, so the cached lists
    /// of live objects and components (and the lookups by type) are rebuilt before their next use.
    static void note_structure_change();

    // Routines (started and stopped through Component).
    RoutineHandle start_routine(Component* owner, Routine routine);
    void stop_routine(RoutineHandle handle);
    void stop_routines_of(const Component* owner);
    uint64_t routine_pass() const { return routine_pass_; }

    // Objects and components coming and going.
    void on_component_added(Component* c);
    void on_activation_changed(GameObject& obj, bool now_active);
    bool build_suspended() const { return build_depth_ > 0; }
    /// Builds inside this call delay awake() until the outermost build ends (scene and template builds).
    void begin_build() { ++build_depth_; }
    void end_build(GameObject* root);
    void awaken_tree(GameObject& obj);

    struct RoutineEntry {
        uint64_t id;
        Routine::Handle handle;
        Component* owner;
        std::weak_ptr<char> owner_alive;
        bool running = false;
        bool stopped = false;
    };
    struct PendingDestroy {
        Ref<GameObject> obj;
        Ref<Component> component;
        double due;
    };
    /// The components of one per-frame pass, copied into a buffer of its own before the pass runs (a hook
    /// may add or remove objects meanwhile), so passes allocate nothing once the buffers have grown.
    struct Pass {
        std::vector<Component*> live;     // rebuilt after structural changes
        std::vector<Component*> running;  // the copy a pass walks
    };
    void fixed_step();
    void run_starts();
    void run_pass(Pass& pass, void (Component::*hook)());
    const std::vector<Component*>& live_components();
    const std::vector<GameObject*>& live_objects();
    void resume_routines(RoutineWait phase);
    void reap_routines();
    void process_destroys(bool all_due);
    void delete_object(GameObject* obj);
    void delete_component(Component* c);
    void deliver_disable(GameObject& obj);
    void switch_scene(const std::string& name);
    void teardown_scene(Scene& scene);
    /// Appends the object and its descendants (inactive ones too when asked), depth first.
    static void collect_tree(GameObject& obj, bool include_inactive, std::vector<GameObject*>& out);

    inline static Engine* current_ = nullptr;          // the one running engine
    static constexpr int kMaxFixedStepsPerFrame = 10;  // a long frame may not spiral into ever more steps
    static constexpr double kTimeEpsilon = 1e-9;

    Time time_;
    SceneManager scenes_;
    FrameTiming frame_timing_;
    double fixed_accumulator_ = 0;
    int build_depth_ = 0;
    std::vector<GameObject*> build_roots_;
    std::list<RoutineEntry> routines_;
    uint64_t next_routine_id_ = 1;
    uint64_t routine_pass_ = 0;
    std::vector<PendingDestroy> destroys_;
    std::function<void()> render_hook_;
    uint64_t structure_version_;
    /// An engine beside the running one: its frames leave the device clock alone.
    bool beside_ = false;
    uint64_t cached_version_ = 0;   // of the components' lists
    uint64_t objects_version_ = 0;  // of cached_objects_
    std::vector<GameObject*> cached_objects_;
    std::vector<Component*> cached_components_;
    Pass starts_, fixed_updates_, updates_, late_updates_;  // starts_: live components not yet started
    std::vector<std::function<void()>> end_hooks_;
    std::vector<std::function<void()>> load_hooks_;
};

// Shorthands for game code.
inline Time& time() {
    return Engine::get().time();
}
/// Engine::instantiate on the running engine: the pointer stays valid until the object is destroyed.
inline GameObject* instantiate(const ObjectTemplate& t, Vec3 pos = {}, float rot = 0,
                               Transform* parent = nullptr) {
    return Engine::get().instantiate(t, pos, rot, parent);
}
inline void destroy(GameObject* obj, float delay = 0) {
    Engine::get().destroy(obj, delay);
}
inline void destroy(Component* c) {
    Engine::get().destroy(c);
}

/// First active component of type T in the active or kept scenes. The answer is kept until the next
/// structural change (an object or component added, destroyed, moved, activated or enabled, or a scene
/// change), so a lookup every frame costs a comparison. The pointer stays valid until that component or
/// its object is destroyed; keep a Ref to hold it longer.
template <typename T>
T* find_object_of_type() {
    struct Found {
        uint64_t version = 0;
        T* component = nullptr;
    };
    static Found found;  // versions never repeat, so an answer from another engine never matches
    Engine& engine = Engine::get();
    if (found.version == engine.structure_version()) return found.component;
    found = {engine.structure_version(), nullptr};
    for (GameObject* obj : engine.active_objects())
        for (auto& c : obj->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) return found.component = t;
    return nullptr;
}
/// Every component of type T, active or not. The pointers stay valid until their components or objects
/// are destroyed.
template <typename T>
std::vector<T*> find_objects_of_type_all() {
    std::vector<T*> out;
    for (GameObject* obj : Engine::get().all_objects(true))
        for (auto& c : obj->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}
/// First active object with the tag, or nullptr. The pointer stays valid until that object is destroyed
/// (at the end of the frame of its destroy(), or when its scene unloads); keep a Ref to hold it longer.
GameObject* find_with_tag(const std::string& tag);
/// Every active object with the tag, in scene order. Each pointer stays valid until its object is
/// destroyed, as for find_with_tag.
std::vector<GameObject*> find_objects_with_tag(const std::string& tag);
/// First active object with the name, or a path "a/b/c" ending at an object whose parents match. The
/// pointer stays valid until that object is destroyed, as for find_with_tag.
GameObject* find_object(const std::string& name_or_path, bool include_inactive = false);

}  // namespace engine
