#pragma once
// Moves the elements of `from` that match `pred` to the end of `to`, keeping the order of both
// (std::stable_partition would do it, but it borrows a buffer from the heap on every call).
#include <cstddef>
#include <utility>

namespace eng {

template <class From, class To, class Pred>
void MoveOutIf(From& from, To& to, Pred pred) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (pred(from[i])) {
            to.push_back(std::move(from[i]));
        } else {
            if (kept != i) from[kept] = std::move(from[i]);
            ++kept;
        }
    }
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(kept), from.end());
}

}  // namespace eng
