#pragma once
// Recycled memory for what the game makes and drops all the time (tweens and their callbacks,
// routine frames, objects and components made per shot): a freed block goes on a free list of
// its size class and the next request of that class takes it back, so once a match has warmed up
// its churn makes no heap calls. Blocks are never handed back to the heap; the lists only grow to
// the largest number alive at once. Main thread only (each thread has its own lists).
// (std::pmr's pool resource would serve, but the browser build's libc++ has no <memory_resource>.)
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace eng::pool {

// Sizes above this go to the heap directly.
inline constexpr std::size_t kMaxPooled = 8192;

void* Allocate(std::size_t bytes);
// `bytes` must be the size it was allocated with.
void Free(void* block, std::size_t bytes) noexcept;

// Blocks sitting on the free lists of this thread (for tests).
std::size_t FreeBlocks();
// How many requests of this thread found their list empty and went to the heap (for the
// allocation benchmark: a refill is a first use or a new peak, not churn).
std::size_t Refills();

// A standard allocator over the pool, for allocate_shared and containers.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}  // NOLINT: rebinding
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

// make_shared over the pool.
template <class T, class... Args>
std::shared_ptr<T> MakeShared(Args&&... args) {
    return std::allocate_shared<T>(Allocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace eng::pool
