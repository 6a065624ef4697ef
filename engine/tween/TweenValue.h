#pragma once
// The kinds of value a tween can drive, and the arithmetic it needs on them.
#include <type_traits>

#include "engine/core/Math.h"

namespace eng::tween_detail {

inline float Add(float a, float b) {
    return a + b;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

inline float Sub(float a, float b) {
    return a - b;
}
inline Vec2 Sub(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec3 Sub(Vec3 a, Vec3 b) {
    return a - b;
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

inline float Mul(float a, float s) {
    return a * s;
}
inline Vec2 Mul(Vec2 a, float s) {
    return a * s;
}
inline Vec3 Mul(Vec3 a, float s) {
    return a * s;
}
inline Color Mul(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

// Unclamped, so overshooting curves (OutBack, elastic) overshoot the value too.
template <class T>
T LerpUnclamped(T a, T b, float t) {
    return Add(a, Mul(Sub(b, a), t));
}

// Numbers of any arithmetic type are tweened as float.
template <class V>
struct ValueOf {
    using type = std::conditional_t<std::is_arithmetic_v<V>, float, V>;
};
template <class V>
using ValueOfT = typename ValueOf<std::decay_t<V>>::type;

template <class T>
inline constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vec2> ||
                                   std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

}  // namespace eng::tween_detail
