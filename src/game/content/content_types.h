#pragma once
// Plain value types shared by the content loaders, and the result every loader returns.
#include <optional>
#include <string>
#include <utility>

namespace game {

/// A point or size in world units (x along the strip, y up).
struct Vec2f {
    float x = 0;
    float y = 0;
};

/// An RGBA colour, each channel 0..1.
struct ColorF {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

/// An axis-aligned box given by its centre and size, in world units.
struct BoxF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    bool contains(Vec2f p) const {
        return p.x >= x - w / 2 && p.x <= x + w / 2 && p.y >= y - h / 2 && p.y <= y + h / 2;
    }
};

/// One picture placed on an object: `art` is the asset id (a path under assets/ without ".svg"), `pos` the
/// object-local position of the picture's centre and `size` its size, both in world units (100 px per unit);
/// `order` is the drawing order among the object's sprites (higher draws on top).
struct SpriteArt {
    std::string art;
    Vec2f pos;
    Vec2f size;
    int order = 0;
};

/// What a loader gives back: the value, or an error message (already written to the log).
template <typename T>
struct LoadResult {
    std::optional<T> value;
    std::string error;

    static LoadResult success(T v) { return LoadResult{std::move(v), {}}; }
    static LoadResult failure(std::string message) { return LoadResult{std::nullopt, std::move(message)}; }
    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return *value; }
    T& operator*() { return *value; }
    const T* operator->() const { return &*value; }
    T* operator->() { return &*value; }
};

}  // namespace game
