#pragma once
// How a ship may attack; a set of flags (a ship may hold both).
#include <cstdint>

namespace game {

enum class AttackMode : int32_t {
    Impact = 1,   // head-on ram
    Lateral = 2,  // side attack
};

constexpr AttackMode operator|(AttackMode a, AttackMode b) {
    return static_cast<AttackMode>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr AttackMode operator&(AttackMode a, AttackMode b) {
    return static_cast<AttackMode>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(AttackMode set, AttackMode flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

}  // namespace game
