// The seeded draws of the drafts, with scripted draws so each case shows exactly what a draw picks.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/battle/WeightedDraft.h"

namespace {

struct Item {
    std::string name;
    int weight;
};

// Hands out the scripted values in order; Next(min, max) asserts the value lies in the range.
struct ScriptedRng {
    std::deque<int> values;
    std::vector<std::pair<int, int>> ranges;
    int Next(int min, int maxExclusive) {
        ranges.emplace_back(min, maxExclusive);
        EXPECT_FALSE(values.empty()) << "more draws than scripted";
        int v = values.empty() ? min : values.front();
        if (!values.empty()) values.pop_front();
        EXPECT_GE(v, min);
        EXPECT_LT(v, maxExclusive);
        return v;
    }
    int Next() { return Next(0, 2147483647); }
};

std::vector<std::string> Pick(const std::vector<Item>& pool, std::deque<int> draws,
                              std::vector<std::pair<int, int>>* ranges = nullptr) {
    ScriptedRng rng{std::move(draws), {}};
    auto picked = game::PickThreeWeighted(
        pool, [](const Item& i) { return i.weight; }, rng);
    EXPECT_TRUE(rng.values.empty()) << "fewer draws than scripted";
    if (ranges) *ranges = rng.ranges;
    std::vector<std::string> names;
    for (auto& i : picked) names.push_back(i.name);
    return names;
}

using Names = std::vector<std::string>;

TEST(PickThreeWeighted, FirstDrawFollowsTheWeights) {
    const std::vector<Item> pool{{"A", 1}, {"B", 1}, {"C", 8}};
    // Total 10: r = 0 takes A, r = 1 takes B, r = 2..9 take C.
    for (int r = 0; r < 10; ++r) {
        const char* expected = r == 0 ? "A" : r == 1 ? "B" : "C";
        // Later draws: the rest of the pool, first of what is left.
        auto names = Pick(pool, {r, 0, 0});
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(names[0], expected) << "r = " << r;
    }
}

TEST(PickThreeWeighted, DrawsWithoutReplacementAndShrinksTheTotal) {
    const std::vector<Item> pool{{"A", 1}, {"B", 1}, {"C", 8}, {"D", 2}};
    std::vector<std::pair<int, int>> ranges;
    // r = 5 takes C (running sums 1, 2, 10); then total 4 over A, B, D: r = 3 takes D;
    // then total 2 over A, B: r = 1 takes B.
    EXPECT_EQ(Pick(pool, {5, 3, 1}, &ranges), (Names{"C", "D", "B"}));
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 12}, {0, 4}, {0, 2}}));
}

TEST(PickThreeWeighted, WeightsBelowOneCountAsOne) {
    const std::vector<Item> pool{{"Zero", 0}, {"Negative", -5}, {"One", 1}};
    std::vector<std::pair<int, int>> ranges;
    EXPECT_EQ(Pick(pool, {1, 0, 0}, &ranges), (Names{"Negative", "Zero", "One"}));
    EXPECT_EQ(ranges.front(), std::make_pair(0, 3));
}

TEST(PickThreeWeighted, SmallPoolsAreFilledFromTheWholePool) {
    std::vector<std::pair<int, int>> ranges;
    // One ship: one weighted draw, then two fills from the pool of one.
    EXPECT_EQ(Pick({{"Solo", 4}}, {0, 0, 0}, &ranges), (Names{"Solo", "Solo", "Solo"}));
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 4}, {0, 1}, {0, 1}}));
    // Two ships: both, then one of them again.
    EXPECT_EQ(Pick({{"A", 1}, {"B", 1}}, {1, 0, 0}), (Names{"B", "A", "A"}));
    EXPECT_EQ(Pick({{"A", 1}, {"B", 1}}, {0, 0, 1}), (Names{"A", "B", "B"}));
}

TEST(PickThreeWeighted, EmptyPoolGivesNothingAndDrawsNothing) {
    EXPECT_TRUE(Pick({}, {}).empty());
}

TEST(SelectRandomSubset, AllInOrderWhenTheyFitElseTheLowestKeys) {
    ScriptedRng none{{}, {}};
    const std::vector<int> three{7, 8, 9};
    EXPECT_EQ(game::SelectRandomSubset(three, 3, none), three);
    EXPECT_EQ(game::SelectRandomSubset(std::vector<int>{4}, 3, none), std::vector<int>{4});
    EXPECT_TRUE(none.ranges.empty());

    // Keys 50, 10, 50, 5: ascending 5 (index 3), 10 (1), then the tie keeps list order (0).
    ScriptedRng keys{{50, 10, 50, 5}, {}};
    EXPECT_EQ(game::SelectRandomSubset(std::vector<int>{0, 1, 2, 3}, 3, keys),
              (std::vector<int>{3, 1, 0}));
}

TEST(SelectRandomSubset, FourOrMoreGiveThreeDifferentOnes) {
    eng::SeededRandom rng(99);
    const std::vector<int> all{0, 1, 2, 3, 4, 5};
    for (int run = 0; run < 50; ++run) {
        auto picked = game::SelectRandomSubset(all, 3, rng);
        ASSERT_EQ(picked.size(), 3u);
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3u);
    }
}

}  // namespace
