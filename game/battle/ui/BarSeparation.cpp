#include "game/battle/ui/BarSeparation.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Bars set exactly a gap apart count as clear despite rounding.
constexpr float kSlack = 1e-4f;

}  // namespace

bool BarSeparation::TooClose(eng::Vec2 a, eng::Vec2 b) const {
    return std::fabs(a.x - b.x) < size_.x + gap_ - kSlack &&
           std::fabs(a.y - b.y) < size_.y + gap_ - kSlack;
}

bool BarSeparation::Free(eng::Vec2 at, size_t placedCount) const {
    for (size_t i = 0; i < placedCount; ++i) {
        if (TooClose(at, placed_[i])) return false;
    }
    return true;
}

float BarSeparation::Nearest(eng::Vec2 want, size_t placedCount, float direction) const {
    // The nearest free spot that way lies just past a bar in the way (the one past the last of
    // them is always free).
    const float step = size_.y + gap_;
    float best = direction * INFINITY;
    for (size_t j = 0; j < placedCount; ++j) {
        if (std::fabs(placed_[j].x - want.x) >= size_.x + gap_ - kSlack) continue;
        const float y = placed_[j].y + direction * step;
        if ((y - want.y) * direction < 0 || (best - y) * direction <= 0) continue;
        if (Free({want.x, y}, placedCount)) best = y;
    }
    return best;
}

const std::vector<eng::Vec2>& BarSeparation::Place(std::span<const eng::Vec2> wanted, float floor) {
    const size_t n = wanted.size();
    order_.resize(n);
    for (size_t i = 0; i < n; ++i) order_[i] = static_cast<int>(i);
    // Top first; ties left first, then by index, so the same scene always lays out the same.
    std::sort(order_.begin(), order_.end(), [&wanted](int a, int b) {
        const eng::Vec2 pa = wanted[static_cast<size_t>(a)], pb = wanted[static_cast<size_t>(b)];
        if (pa.y != pb.y) return pa.y > pb.y;
        if (pa.x != pb.x) return pa.x < pb.x;
        return a < b;
    });
    placed_.resize(n);
    result_.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const eng::Vec2 asked = wanted[static_cast<size_t>(order_[k])];
        eng::Vec2 best{asked.x, std::max(asked.y, floor)};
        if (!Free(best, k)) {
            // Down, which keeps the bars in the order of their ships; up only where down would
            // go below the floor.
            const float down = Nearest(best, k, -1);
            best.y = down >= floor ? down : Nearest(best, k, 1);
        }
        placed_[k] = best;
        result_[static_cast<size_t>(order_[k])] = best;
    }
    return result_;
}

}  // namespace game
