#pragma once
// Counters that stop at their limits instead of wrapping round (a wrapped play count or balance
// turns a huge number into a negative one).
#include <climits>

namespace game {

constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
    return sum;
}

}  // namespace game
