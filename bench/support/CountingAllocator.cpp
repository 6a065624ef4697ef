/*
 * Replaces the program's global new and delete to count allocations made by any thread between
 * Start and Stop. The replaced forms of new go through Allocate to malloc, and the deletes go to
 * free. Forms taking an explicit alignment are not replaced, so they aren't counted.
 */
#include "bench/support/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long long> g_count{0};

void* Allocate(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        const long long n = g_count.fetch_add(1, std::memory_order_relaxed);
        // ALLOC_TRAP=N stops at the allocation after the first N counted ones, for a
        // debugger's backtrace of what allocates.
        static const char* trap = std::getenv("ALLOC_TRAP");
        // n is the count before this allocation, so with N = 5 the sixth one traps.
        if (trap && n >= std::atoll(trap)) __builtin_trap();
    }
    // malloc(0) may return null, which would look like a failure here, so at least one byte is
    // requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateNoThrow(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

namespace alloc_count {

void Start() {
    // Reset before counting is switched on, or early allocations could be lost.
    g_count = 0;
    g_counting = true;
}

long long Stop() {
    g_counting = false;
    return g_count.load();
}

}  // namespace alloc_count

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
