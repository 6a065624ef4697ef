#pragma once
// dynamic_cast for component lookups, with the answer remembered per concrete type.
//
// Lookups (GetComponent, FindObjectsOfType) ask every component they pass whether it is a T, and
// nearly all answers are "no"; dynamic_cast finds that out slowly, walking the type's bases and
// comparing their names. The answer depends only on the component's most derived type, and so
// does where the T sits inside it, so a small table per T keeps both. A slot that two types share
// is simply overwritten: a miss costs one dynamic_cast, as before.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace eng {

template <class T, class From>
T* ComponentCast(From* from) {
    static_assert(std::is_polymorphic_v<From>);
    if constexpr (std::is_base_of_v<T, From>) {
        return from;
    } else {
        if (!from) return nullptr;
        struct Slot {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool is = false;
        };
        constexpr std::size_t kSlots = 128;
        // Components are only looked up on the frame's thread, so one table serves (a table per
        // thread would give every audio and worker thread a copy of all of them).
        static Slot table[kSlots];

        const std::type_info* type = &typeid(*from);
        Slot& slot = table[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
        if (slot.type != type) {
            T* cast = dynamic_cast<T*>(from);
            slot.type = type;
            slot.is = cast != nullptr;
            slot.offset =
                cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(from)
                     : 0;
            return cast;
        }
        if (!slot.is) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(from) + slot.offset);
    }
}

}  // namespace eng
