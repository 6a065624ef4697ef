#pragma once
// Keeps the health bars of ships that bunch up apart: every bar stays centred under its own ship
// (so it still reads as that ship's) and is only moved down, by as little as it takes, until it
// clears every bar placed before it. Bars are placed from the top of the field down, so the
// higher ship keeps the higher bar. No bar goes below a floor (the edge of what the screen shows
// of the sea): one that would is raised to it, or moved up past the bars in its way.
#include <cmath>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class BarSeparation {
  public:
    // `size`: the extent of one bar with everything drawn beside it; `gap`: the clear space
    // kept between two bars.
    BarSeparation(eng::Vec2 size, float gap) : size_(size), gap_(gap) {}

    // Where each bar goes, in the order of `wanted` (each bar's place under its ship). The
    // storage is kept between calls, so placing a fleet every frame allocates nothing.
    const std::vector<eng::Vec2>& Place(std::span<const eng::Vec2> wanted, float floor = -INFINITY);

    // Two bars at these centres overlap or come closer than the gap.
    bool TooClose(eng::Vec2 a, eng::Vec2 b) const;

  private:
    bool Free(eng::Vec2 at, size_t placedCount) const;
    // The free spot nearest `want` straight down (direction -1) or up (+1), clear of the first
    // `placedCount` bars placed.
    float Nearest(eng::Vec2 want, size_t placedCount, float direction) const;

    eng::Vec2 size_;
    float gap_;
    std::vector<eng::Vec2> placed_;  // by placing order
    std::vector<int> order_;
    std::vector<eng::Vec2> result_;  // by the caller's order
};

}  // namespace game
