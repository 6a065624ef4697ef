#pragma once
// The seeded draws of the drafts, generic over the generator so tests can script the draws.
// `Rng` needs Next(min, maxExclusive) and Next().
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace game {

// Three items drawn by weight without replacement (weights below 1 count as 1); with fewer than
// three items the rest is filled from the whole pool, so a non-empty pool always gives three.
template <class T, class WeightFn, class Rng>
std::vector<T> PickThreeWeighted(const std::vector<T>& pool, WeightFn weight, Rng& rng) {
    std::vector<T> result;
    if (pool.empty()) return result;
    std::vector<std::pair<T, int>> entries;
    int total = 0;
    for (const T& item : pool) {
        int w = std::max(1, static_cast<int>(weight(item)));
        entries.emplace_back(item, w);
        total += w;
    }
    const size_t k = std::min<size_t>(pool.size(), 3);
    for (size_t n = 0; n < k; ++n) {
        int r = rng.Next(0, total);
        size_t chosen = entries.size() - 1;
        int running = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            running += entries[i].second;
            if (r < running) {
                chosen = i;
                break;
            }
        }
        result.push_back(entries[chosen].first);
        total -= entries[chosen].second;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    while (result.size() < 3)
        result.push_back(pool[static_cast<size_t>(rng.Next(0, static_cast<int>(pool.size())))]);
    return result;
}

// At most `maxCount` of `available`: all of them in order when they fit, otherwise the first
// `maxCount` after ordering by a random key per item (equal keys keep list order).
template <class T, class Rng>
std::vector<T> SelectRandomSubset(const std::vector<T>& available, int maxCount, Rng& rng) {
    if (maxCount >= static_cast<int>(available.size())) return available;
    std::vector<std::pair<int, size_t>> keyed;
    keyed.reserve(available.size());
    for (size_t i = 0; i < available.size(); ++i) keyed.emplace_back(rng.Next(), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> result;
    for (int i = 0; i < std::max(0, maxCount); ++i) result.push_back(available[keyed[i].second]);
    return result;
}

}  // namespace game
