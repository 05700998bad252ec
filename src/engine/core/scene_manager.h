#pragma once
// Scenes registered by name and build index; loads replace the active scene at the start of a frame.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

/// Progress of a background load; the switch happens once progress reaches 1 and activation is allowed.
struct AsyncLoad {
    std::string scene_name;
    float progress = 0;
    bool allow_scene_activation = true;
    bool is_done = false;
};

class SceneManager {
  public:
    SceneManager();
    ~SceneManager();

    void register_scene(const std::string& name, int build_index, SceneBuilder builder);
    bool has_scene(const std::string& name) const;
    std::optional<std::string> scene_name_at(int build_index) const;

    /// Replaces the active scene at the start of the next frame. Unknown scenes are logged and ignored.
    bool load_scene(const std::string& name);
    bool load_scene(int build_index);
    /// Builds the scene over the next frames and switches when ready.
    std::shared_ptr<AsyncLoad> load_scene_async(const std::string& name);

    Scene* active_scene() const { return active_.get(); }
    /// Holder of the objects kept across loads.
    Scene& kept_scene() { return *kept_; }
    /// Moves a root object (with its children) out of the active scene so loads leave it alone.
    void keep_across_loads(GameObject* root);

  private:
    // The engine's side: it switches scenes at the start of a frame and tears them down.
    friend class Engine;
    /// The scene to switch to now, if a load is due (advances a background load by one frame).
    std::optional<std::string> take_due_load();
    /// Builder of a registered scene (nullptr when unknown).
    const SceneBuilder* builder_for(const std::string& name) const;
    int build_index_of(const std::string& name) const;
    std::unique_ptr<Scene> replace_active(std::unique_ptr<Scene> scene);
    std::unique_ptr<Scene> release_kept();

    struct Entry {
        int build_index;
        SceneBuilder builder;
    };
    std::map<std::string, Entry> registry_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::optional<std::string> pending_;
    std::shared_ptr<AsyncLoad> async_;
    int async_frames_ = 0;
};

}  // namespace engine
