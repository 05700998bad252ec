#pragma once
// Component: behaviour attached to a GameObject. Hooks are empty by default; the engine calls them in
// this order: awake() when first active (inside instantiate for templates), on_enable(), start() once
// before the first fixed_update()/update() of the component, then fixed_update() every 0.02 s of game
// time, update() and late_update() every frame; on_disable() when deactivated; on_destroy() on destroy.
// Inactive objects and disabled components get no per-frame calls.
//
// Across objects every hook runs parents before children: depth first through the active scene (its
// root objects in the order made, each object's children in the order added), then the objects kept
// across loads the same way; on one object, its components in the order added. A component's awake()
// and on_enable() run together before the next component's awake(). An awake() that deactivates its
// object ends the walk there: that component gets no on_enable(), and the object's later components and
// its children get their awake() when the object is next activated. A scene switch delivers
// on_disable() to the whole old scene, then on_destroy() to each component that had its awake().
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
struct Collision2D;

class Component : public Object {
  public:
    /// The per-frame hooks, as bits: the engine's passes call only the components that override theirs.
    enum Hook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllHooks = 7 };
    /// The hooks type T overrides (T's own or an intermediate base's), known when it is compiled.
    template <typename T>
    static constexpr uint8_t hooks_overridden_by() {
        uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>)
            hooks |= kFixedUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) hooks |= kUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::late_update), void (Component::*)()>)
            hooks |= kLateUpdateHook;
        return hooks;
    }

    ~Component() override;

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void fixed_update() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_collision_enter(const Collision2D&) {}
    virtual void on_application_pause(bool) {}

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    /// A disabled component gets no lifecycle calls but keeps its routines.
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool is_active_and_enabled() const;

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(RoutineHandle handle);
    void stop_all_routines();

    template <typename T>
    T* get_component() const;

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    uint8_t hooks_ = kAllHooks;  // narrowed by GameObject::add_component<T>
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;  // on_enable delivered and not yet matched by on_disable
};

}  // namespace engine
