/*
 * Float vectors and an affine transform for placing objects in space. Points go through apply,
 * which adds the translation; directions go through applyLinear, which leaves it out. Transforms
 * chain by multiplication, with the right-hand one acting first.
 */
#pragma once
#include <cmath>

namespace mg {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    // Exact, component by component, with no tolerance for rounding.
    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
};

// The left operand is taken by value, so += changes a copy and not the caller's vector.
inline Vec3 operator+(Vec3 a, const Vec3& b) { return a += b; }
inline Vec3 operator-(Vec3 a, const Vec3& b) { return a -= b; }
inline Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 mul(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float length(const Vec3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// 180 / pi: dividing degrees by it gives radians, so 90 becomes about 1.5708.
constexpr float kDegPerRad = 57.29578f;

// Affine transform: 3x3 linear part (rows) and a translation.
struct Affine {
    // Identity by default, so a fresh transform leaves points where they are.
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;

    Vec3 apply(const Vec3& p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
    Vec3 applyLinear(const Vec3& p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
    }
    Affine operator*(const Affine& o) const;
    // When the determinant is zero the result undoes the translation only.
    Affine inverse() const;
    // Translation, Euler rotation in degrees (z, then x, then y) and scale.
    static Affine trs(const Vec3& pos, const Vec3& eulerDeg, const Vec3& scale);
};

} // namespace mg
