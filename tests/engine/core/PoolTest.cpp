/*
 * Checks that the pool gives a freed block back to the next request of the same size class, that
 * oversized blocks are not kept, and that standard containers and shared pointers can allocate
 * through it. The two tests that count free blocks compare with a count taken earlier in the same
 * test, so blocks that were already free do not matter. The caller passes the size to both
 * Allocate and Free.
 */
#include "engine/core/Pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace eng;

namespace {

bool Aligned(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

}  // namespace

// Pooling is off in sanitizer builds; there every block comes from the heap.
#if !defined(__SANITIZE_ADDRESS__)
TEST(Pool, AFreedBlockIsTakenBackBySizeClassAndOthersStayApart) {
    void* a = pool::Allocate(40);
    void* big = pool::Allocate(500);
    ASSERT_TRUE(Aligned(a) && Aligned(big));
    std::memset(a, 0xab, 40);
    std::memset(big, 0xcd, 500);
    const std::size_t before = pool::FreeBlocks();
    pool::Free(a, 40);
    pool::Free(big, 500);
    EXPECT_EQ(pool::FreeBlocks(), before + 2);
    // The same class (33..48 bytes, 497..512 bytes) gets the same block; another class does not.
    void* other = pool::Allocate(100);
    EXPECT_NE(other, a);
    EXPECT_NE(other, big);
    // 48 is the top of the class that 40 fell in, so the block first handed out for 40 bytes must
    // have room for 48.
    void* again = pool::Allocate(48);
    EXPECT_EQ(again, a);
    void* bigAgain = pool::Allocate(510);
    EXPECT_EQ(bigAgain, big);
    EXPECT_EQ(pool::FreeBlocks(), before);
    pool::Free(other, 100);
    pool::Free(again, 48);
    pool::Free(bigAgain, 510);
}

TEST(Pool, SizesAboveTheLimitAreNotKept) {
    const std::size_t before = pool::FreeBlocks();
    void* huge = pool::Allocate(pool::kMaxPooled + 1);
    ASSERT_TRUE(Aligned(huge));
    pool::Free(huge, pool::kMaxPooled + 1);
    EXPECT_EQ(pool::FreeBlocks(), before);
}
#endif

TEST(Pool, SharedObjectsAndContainersOverThePoolHoldTheirValues) {
    struct Probe {
        int value;
        std::vector<int> items;
    };
    std::vector<std::shared_ptr<Probe>> live;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 50; ++i) {
            // allocate_shared rebinds the allocator to its own type, which holds the reference
            // counts and the Probe in one block.
            auto p = std::allocate_shared<Probe>(pool::Allocator<Probe>{}, Probe{i, {i, i + 1}});
            live.push_back(p);
        }
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(live[i]->value, i);
            EXPECT_EQ(live[i]->items[1], i + 1);
        }
        // Only live owns the objects here, so clearing it must destroy them; watch still holds the
        // counts until the round ends.
        std::weak_ptr<Probe> watch = live[7];
        live.clear();
        EXPECT_TRUE(watch.expired());
    }
    std::vector<int, pool::Allocator<int>> grown;
    for (int i = 0; i < 1000; ++i) grown.push_back(i);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(grown[i], i);
}
