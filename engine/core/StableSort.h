#pragma once
// std::stable_sort borrows a buffer from the heap on every call; the short lists sorted each
// turn (ships, targets) are sorted in place instead. Long lists still go to std::stable_sort.
#include <algorithm>
#include <iterator>
#include <utility>

namespace eng {

template <class It, class Less>
void StableSort(It first, It last, Less less) {
    if (std::distance(first, last) > 32) {
        std::stable_sort(first, last, less);
        return;
    }
    for (It i = first; i != last; ++i) {
        for (It j = i; j != first && less(*j, *std::prev(j)); --j) std::iter_swap(j, std::prev(j));
    }
}

}  // namespace eng
