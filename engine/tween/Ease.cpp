/*
 * Turns a progress value into an eased one through tweeny's curves, and converts between curves
 * and their names. Evaluate settles the endpoints itself and sends what lies between to one curve
 * through Run. EaseName and ParseEase share the kNames table, indexed by the enum's number.
 * Nothing here keeps changing state, so calls may come in any order.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <array>
#include <cctype>
#include <string>

namespace eng {
namespace {

using E = tweeny::easing;

// Runs a curve from 0 to 1, so the result is the eased fraction: quadraticInEasing at 0.5 gives
// 0.25. The bounds must be floats, because tweeny returns their type and integers would lose the
// fraction.
template <class Curve>
float Run(float t) {
    return Curve::run(t, 0.0f, 1.0f);
}

// The order must follow the numbers of Ease, since both lookups cast between index and enum. A
// surplus name fails to compile, but a missing one leaves an empty entry at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
    "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
    "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
    "InOutBounce",
};

// Lower case with separators dropped, so authored names need not match the case exactly.
std::string Fold(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // "In-Out_Quad" and "in out quad" both become "inoutquad".
        if (c == ' ' || c == '-' || c == '_') continue;
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, which a plain char can hold.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The endpoints are exact for every curve (some textbook formulas miss them by a hair, e.g.
    // exponential ones give 2^-10 at 0).
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    // Progress is clamped, so 1.5 gives 1, but results in between are not: OutBack rises above 1
    // before it settles.
    if (t >= 1.0f) return 1.0f;
    // Having no default lets the compiler warn when a new enumerator lacks a case.
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return Run<E::sinusoidalInEasing>(t);
        case Ease::OutSine:
            return Run<E::sinusoidalOutEasing>(t);
        case Ease::InOutSine:
            return Run<E::sinusoidalInOutEasing>(t);
        case Ease::InQuad:
            return Run<E::quadraticInEasing>(t);
        case Ease::OutQuad:
            return Run<E::quadraticOutEasing>(t);
        case Ease::InOutQuad:
            return Run<E::quadraticInOutEasing>(t);
        case Ease::InCubic:
            return Run<E::cubicInEasing>(t);
        case Ease::OutCubic:
            return Run<E::cubicOutEasing>(t);
        case Ease::InOutCubic:
            return Run<E::cubicInOutEasing>(t);
        case Ease::InQuart:
            return Run<E::quarticInEasing>(t);
        case Ease::OutQuart:
            return Run<E::quarticOutEasing>(t);
        case Ease::InOutQuart:
            return Run<E::quarticInOutEasing>(t);
        case Ease::InQuint:
            return Run<E::quinticInEasing>(t);
        case Ease::OutQuint:
            return Run<E::quinticOutEasing>(t);
        case Ease::InOutQuint:
            return Run<E::quinticInOutEasing>(t);
        case Ease::InExpo:
            return Run<E::exponentialInEasing>(t);
        case Ease::OutExpo:
            return Run<E::exponentialOutEasing>(t);
        case Ease::InOutExpo:
            return Run<E::exponentialInOutEasing>(t);
        case Ease::InCirc:
            return Run<E::circularInEasing>(t);
        case Ease::OutCirc:
            return Run<E::circularOutEasing>(t);
        case Ease::InOutCirc:
            return Run<E::circularInOutEasing>(t);
        case Ease::InElastic:
            return Run<E::elasticInEasing>(t);
        case Ease::OutElastic:
            return Run<E::elasticOutEasing>(t);
        case Ease::InOutElastic:
            return Run<E::elasticInOutEasing>(t);
        case Ease::InBack:
            return Run<E::backInEasing>(t);
        case Ease::OutBack:
            return Run<E::backOutEasing>(t);
        case Ease::InOutBack:
            return Run<E::backInOutEasing>(t);
        case Ease::InBounce:
            return Run<E::bounceInEasing>(t);
        case Ease::OutBounce:
            return Run<E::bounceOutEasing>(t);
        case Ease::InOutBounce:
            return Run<E::bounceInOutEasing>(t);
    }
    // Reached only by a number that matches no case, which then behaves as Linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    // A number outside the table, such as -1 or kEaseCount, gives an empty view. Other results
    // point at string literals, so they stay valid for the whole run.
    return i >= 0 && i < kEaseCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<Ease> ParseEase(std::string_view name) {
    const std::string folded = Fold(name);
    // Input such as "--" folds to nothing and is rejected here, so it cannot match an empty table
    // entry.
    if (folded.empty()) return std::nullopt;
    for (int i = 0; i < kEaseCount; ++i) {
        // Both sides are folded, so "out_bounce" matches "OutBounce" at index 29, and each name
        // EaseName returns for a listed curve parses back to it.
        if (Fold(kNames[static_cast<size_t>(i)]) == folded) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace eng
