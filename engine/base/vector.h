// Small float vectors. Plain aggregates, laid out as Direct3D expects them in vertices and constants.
#pragma once

#include <cmath>

// Provides component-wise arithmetic on two, three and four floats, and the products and lengths
// built on it. The binary operators take their operands by value and return a new vector; the
// compound ones write the result back through their first operand. Length and Normalize both rest
// on Dot, so they share its float range. Nothing here checks its input except Normalize, which
// turns an unusable length into a zero vector.
struct Vec2 {
    float x = 0, y = 0;
    // Exact, member by member: there is no tolerance, and a vector that holds a NaN is unequal
    // even to itself.
    bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;

    /// Component by axis: 0 is x, 1 is y, anything else z.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vec4&) const = default;

    // Drops w without dividing by it.
    constexpr Vec3 xyz() const { return {x, y, z}; }
};

// clang-format off
constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator*(float s, Vec3 a) { return a * s; }
// A zero `s` is not caught here: the components become infinite or NaN. Normalize tests its length
// first for that reason.
constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
/// Component by component.
constexpr Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vec3& operator+=(Vec3& a, Vec3 b) { return a = a + b; }
constexpr Vec3& operator-=(Vec3& a, Vec3 b) { return a = a - b; }
constexpr Vec3& operator*=(Vec3& a, float s) { return a = a * s; }

constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vec4 ToVec4(Vec3 v, float w) { return {v.x, v.y, v.z, w}; }

constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float Length(Vec2 v) { return std::sqrt(Dot(v, v)); }
inline float Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// clang-format on

constexpr Vec3 CrossProduct(Vec3 a, Vec3 b)
{
    // Order matters, as swapping the operands flips the sign: (1,0,0) with (0,1,0) gives (0,0,1).
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// The unit vector along `v`; zero when `v` has no usable length.
inline Vec3 Normalize(Vec3 v)
{
    const float length = Length(v);
    // (3,0,4) has length 5 and gives (0.6,0,0.8). A NaN fails the first test, and a length that
    // overflowed to infinity fails the second.
    return length > 0 && std::isfinite(length) ? v / length : Vec3{};
}

template <class T>
constexpr T Lerp(T from, T to, float t)
{
    // `t` is not clamped, so values outside 0 to 1 extrapolate: from 2 to 6, 0.25 gives 3 and 1.5
    // gives 8.
    return from + (to - from) * t;
}
