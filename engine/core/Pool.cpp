/*
 * Keeps freed blocks in per-thread lists, one for each size class of kGrain bytes. Allocate pops a
 * block from its class or gets a new one from the heap, and Free finds the class again from the
 * caller's size and pushes the block back. Requests above kMaxPooled bypass the lists in both
 * directions.
 */
#include "engine/core/Pool.h"

#include <array>

namespace eng::pool {
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = kMaxPooled / kGrain;

// Sanitizer builds go to the heap every time, so use-after-free and leaks stay visible.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::array<FreeBlock*, kClasses> heads{};
    std::size_t count = 0;
    std::size_t refills = 0;
};

// Trivially destructible on purpose: blocks freed while statics are torn down still find it.
thread_local Lists t_lists;

std::size_t ClassOf(std::size_t bytes) {
    // With a grain of 16, 1 to 16 bytes give class 0 and 17 gives class 1. Zero is handled apart
    // because bytes - 1 would wrap.
    return bytes == 0 ? 0 : (bytes - 1) / kGrain;
}

}  // namespace

void* Allocate(std::size_t bytes) {
    if (!kPooling || bytes > kMaxPooled) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    Lists& lists = t_lists;
    if (FreeBlock* block = lists.heads[c]) {
        lists.heads[c] = block->next;
        --lists.count;
        return block;
    }
    ++lists.refills;
    // Allocates the full class size, since a later request for any size in this class may reuse
    // the block.
    return ::operator new((c + 1) * kGrain);
}

void Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!kPooling || bytes > kMaxPooled) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    Lists& lists = t_lists;
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[c];
    lists.heads[c] = free;
    ++lists.count;
}

std::size_t FreeBlocks() {
    return t_lists.count;
}

std::size_t Refills() {
    return t_lists.refills;
}

}  // namespace eng::pool
