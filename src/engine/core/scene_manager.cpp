/*
 * Keeps a registry of scene builders and turns load requests into a scene name that take_due_load
 * hands out when the switch is due. Requests only record what is wanted; the active scene changes
 * in replace_active. A second scene, kept_, holds objects moved out of the active one.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

SceneManager::SceneManager() : kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}
SceneManager::~SceneManager() = default;

void SceneManager::register_scene(const std::string& name, int build_index, SceneBuilder builder) {
    registry_[name] = Entry{build_index, std::move(builder)};
}

bool SceneManager::has_scene(const std::string& name) const {
    return registry_.count(name) > 0;
}

std::optional<std::string> SceneManager::scene_name_at(int build_index) const {
    for (auto& [name, entry] : registry_)
        if (entry.build_index == build_index) return name;
    // Several scenes may share an index; the map's order then makes the first name win.
    return std::nullopt;
}

int SceneManager::build_index_of(const std::string& name) const {
    auto it = registry_.find(name);
    return it == registry_.end() ? -1 : it->second.build_index;
}

bool SceneManager::load_scene(const std::string& name) {
    if (!has_scene(name)) {
        log_line("scene not found: ", name);
        return false;
    }
    // A later request before the switch overwrites this one, so the last name wins.
    pending_ = name;
    return true;
}

bool SceneManager::load_scene(int build_index) {
    auto name = scene_name_at(build_index);
    if (!name) {
        log_line("no scene at build index ", build_index);
        return false;
    }
    return load_scene(*name);
}

std::shared_ptr<AsyncLoad> SceneManager::load_scene_async(const std::string& name) {
    auto load = std::make_shared<AsyncLoad>();
    load->scene_name = name;
    if (!has_scene(name)) {
        log_line("scene not found: ", name);
        // The caller still gets a non-null load, already done, so waiting on it ends at once.
        load->is_done = true;
        return load;
    }
    async_ = load;
    async_frames_ = 0;
    return load;
}

std::optional<std::string> SceneManager::take_due_load() {
    if (pending_) {
        auto name = std::move(*pending_);
        pending_.reset();
        // A direct load wins over a background one, which is dropped but marked done so its holder
        // stops waiting.
        if (async_) {
            async_->is_done = true;
            async_.reset();
        }
        return name;
    }
    if (async_) {
        // A background load takes a few frames; it holds at 0.9 until activation is allowed.
        ++async_frames_;
        // Progress reads 0.3, 0.6, then 0.9, so the third call is the earliest that can switch.
        async_->progress = std::min(0.9f, 0.3f * static_cast<float>(async_frames_));
        if (async_->progress >= 0.9f && async_->allow_scene_activation) {
            async_->progress = 1;
            async_->is_done = true;
            auto name = async_->scene_name;
            async_.reset();
            return name;
        }
    }
    return std::nullopt;
}

const SceneBuilder* SceneManager::builder_for(const std::string& name) const {
    auto it = registry_.find(name);
    return it == registry_.end() ? nullptr : &it->second.builder;
}

std::unique_ptr<Scene> SceneManager::replace_active(std::unique_ptr<Scene> scene) {
    std::swap(active_, scene);
    // After the swap this is the previous scene (null at first); the caller decides when it dies,
    // with the new one already active.
    return scene;
}

std::unique_ptr<Scene> SceneManager::release_kept() {
    auto old = std::move(kept_);
    // Replaced at once because kept_scene() dereferences kept_ without a check.
    kept_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return old;
}

void SceneManager::keep_across_loads(GameObject* root) {
    // Children are refused, since take_root searches only the roots, and an object already kept
    // stays put.
    if (!root || root->parent() || !active_ || root->scene() == kept_.get()) return;
    if (auto owned = active_->take_root(root)) kept_->add_root(std::move(owned));
}

}  // namespace engine
