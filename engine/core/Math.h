/*
 * Small value types and scalar helpers, nearly all inline, that return their results by value.
 * Vec2 and Vec3 convert into each other implicitly, so 2D and 3D positions mix freely: z becomes 0
 * one way and is dropped the other. The vector and quaternion functions take and return angles in
 * degrees, and the inline ones convert to or from radians right at the trigonometric call. The
 * clamped and unclamped interpolations differ only in whether t may leave [0, 1].
 */
#pragma once
// Small vector, rotation and colour types for the engine and the game. Single precision throughout.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace eng {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    // Exact comparison of each component, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float m = Magnitude();
        // A vector of length 1e-5 or less gives zero instead of a division by almost nothing, so
        // callers can't assume the result has length 1.
        return m > 1e-5f ? *this / m : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static Vec2 ClampMagnitude(Vec2 v, float max) {
        float m = v.Magnitude();
        // (3, 4) with max 2 has length 5 and is scaled by 0.4 to (1.2, 1.6). The m > 0 test keeps
        // a zero vector from dividing by zero when max is negative.
        return m > max && m > 0 ? v * (max / m) : v;
    }
    // Signed angle in degrees from a to b (counter-clockwise positive).
    static float SignedAngle(Vec2 a, Vec2 b) {
        // Cross and dot product both carry the factor |a||b|, so neither input has to be
        // normalized. From (1, 0) to (0, 1) they are 1 and 0, which gives 90; swapping the
        // arguments gives -90.
        return std::atan2(a.x * b.y - a.y * b.x, Dot(a, b)) * kRad2Deg;
    }
    static float Angle(Vec2 a, Vec2 b) { return std::fabs(SignedAngle(a, b)); }
    // A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
    static Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }
    Vec2 Rotated(float degrees) const {
        float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
        return {x * c - y * s, x * s + y * c};
    }
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Right() { return {1, 0}; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}    // NOLINT: implicit, as 2D code expects
    // A Vec3 handed to a Vec2 function such as Vec2::Distance is therefore measured in the XY
    // plane only.
    constexpr operator Vec2() const { return {x, y}; }  // NOLINT

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vec3{};
    }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        // The order matters: Right x Up gives Forward (0, 0, 1), Up x Right its negative. Parallel
        // inputs give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    // Extrapolates outside [0, 1]: from 0 to 10 with t = 1.5, a component reaches 15.
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
};
inline constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

// Unit quaternion. Euler angles are in degrees and applied Z, then X, then Y (the usual
// convention of 3D editors), so a 2D rotation is just the Z angle.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quat Identity() { return {}; }
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    static Quat AngleAxis(float degrees, Vec3 axis);
    Vec3 EulerAngles() const;  // each in [0, 360)
    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;  // rotates v
    // The conjugate, which equals the inverse only at unit length; normalize a drifted quaternion
    // first.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    static float Angle(const Quat& a, const Quat& b);
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    // Compares components, so q and its negation are unequal although they rotate alike.
    bool operator==(const Quat&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RRGGBB" or "#RRGGBBAA"; returns fallback on malformed text.
    static Color FromHex(const std::string& hex, Color fallback);
    static Color FromHex(const std::string& hex);
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too; follow with WithAlpha to dim a colour without making it more transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(Color a, Color b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        // Color has no subtraction, so b + a * -1 stands for b - a. Alpha is blended like the
        // other channels.
        return a + (b + a * -1.0f) * t;
    }
    uint32_t ToRGBA8() const;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

namespace math {
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero, so they give 0. Reversed ends work: a = 10, b = 0, v = 2.5
    // gives -7.5 / -10 = 0.75.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself makes the last step land exactly, with no overshoot: 9.5 towards 10
    // by 1 gives 10. A negative maxDelta never passes this test and moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000, and never drops below
    // 1e-6, so values close to zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Nearest integer with ties to even, in single precision (as the game's stats require).
inline int RoundToInt(float v) {
    // Ties go to even under the default rounding mode: 2.5 gives 2 and 3.5 gives 4. The value must
    // fit in an int, or the cast is undefined.
    return static_cast<int>(std::nearbyintf(v));
}
inline float Repeat(float t, float length) {
    // floor, unlike fmod, wraps negative input upwards: Repeat(-30, 360) is -30 + 360 = 330. The
    // clamp catches rounding just outside the range. length must be positive.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // A triangle wave: with length 3, t = 4 stays 4 within the period of 6 and gives 3 - 1 = 2.
    return length - std::fabs(t - length);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20. Exactly 180 stays
    // positive.
    return delta > 180.0f ? delta - 360.0f : delta;
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // 3t² - 2t³ is flat at both ends, so motion starts and stops gently; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
}  // namespace math

}  // namespace eng
