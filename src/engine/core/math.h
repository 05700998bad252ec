#pragma once
// Small value types and the smoothing helpers the game code uses everywhere.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float k) const { return {x * k, y * k}; }
    bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
    bool operator==(const Vec3&) const = default;
    Vec2 xy() const { return {x, y}; }
};

/// Colour channels 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
/// x + (t - x) * k with k clamped to 0..1.
inline float move_toward_rate(float x, float target, float k) {
    return x + (target - x) * clamp01(k);
}
/// Rises from 0 to length and back over each interval of 2 * length.
inline float pingpong(float t, float length = 1.f) {
    if (length <= 0) return 0;
    float m = std::fmod(std::fabs(t), 2 * length);
    return m <= length ? m : 2 * length - m;
}

constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979f;

}  // namespace engine
