// The lookups by tag and by name or path, over the live objects of the active and kept scenes.
#include <sstream>

#include "engine/core/engine.h"

namespace engine {

GameObject* find_with_tag(const std::string& tag) {
    for (GameObject* o : Engine::get().all_objects(false))
        if (o->tag() == tag && !o->destroy_pending()) return o;
    return nullptr;
}

// Objects marked for destruction stay in the scene until they are deleted, so they are filtered
// out here.
std::vector<GameObject*> find_objects_with_tag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : Engine::get().all_objects(false))
        if (o->tag() == tag && !o->destroy_pending()) out.push_back(o);
    return out;
}

GameObject* find_object(const std::string& name_or_path, bool include_inactive) {
    std::vector<std::string> parts;
    std::stringstream in(name_or_path);
    // Empty parts are dropped, so "/a//b" searches like "a/b", and a text of slashes alone finds
    // nothing.
    for (std::string p; std::getline(in, p, '/');)
        if (!p.empty()) parts.push_back(p);
    if (parts.empty()) return nullptr;
    for (GameObject* o : Engine::get().all_objects(include_inactive)) {
        if (o->destroy_pending()) continue;
        if (!include_inactive && !o->active_in_hierarchy()) continue;
        const GameObject* at = o;
        bool match = true;
        // Compares from the last part upward through the parents. For "a/b" the candidate must be
        // named b and its parent a; a may itself have parents, since the path need not begin at a
        // root.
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
