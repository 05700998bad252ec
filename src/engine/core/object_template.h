#pragma once
// An object template (car, sticker, decal row entry, effect): a name plus a builder that fills a fresh
// root object with components and children. instantiate() builds it and runs awake() inside the call.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject&)> build;
};

}  // namespace engine
