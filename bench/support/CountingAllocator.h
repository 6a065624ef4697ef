#pragma once
// Counts heap allocations while counting is on, by replacing the global allocator of the program
// that links CountingAllocator.cpp (a benchmark or one test program; never the game).
namespace alloc_count {

void Start();
// Stops counting; returns how many allocations were made since Start.
long long Stop();

}  // namespace alloc_count
