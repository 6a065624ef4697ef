#pragma once
// Random numbers. `Random` is the engine's global uniform source; `SeededRandom` is an integer
// generator for a run that must replay exactly (identical draws on every platform: pcg32).
#include <cstdint>

#include <pcg_random.hpp>

#include "engine/core/Math.h"

namespace eng {

class Random {
  public:
    static void InitState(uint64_t seed);
    static float value();                         // [0, 1]
    static float Range(float min, float max);     // inclusive both ends
    static int Range(int min, int maxExclusive);  // returns min when the range is empty
    static Vec2 insideUnitCircle();
    static Vec2 onUnitCircle();
};

class SeededRandom {
  public:
    explicit SeededRandom(uint64_t seed);
    int Next();                           // [0, 2^31 - 1)
    int Next(int maxExclusive);           // [0, max)
    int Next(int min, int maxExclusive);  // [min, max); min when the range is empty
    double NextDouble();                  // [0, 1)

  private:
    pcg32 rng_;
    uint32_t Bounded(uint32_t bound);
};

// The seed given on the command line (or by a test); the engine's sources start from it.
class Seeds {
  public:
    static void SetMaster(uint64_t seed);
    static uint64_t Master();
    static bool HasMaster();
    // A fresh seed for a new generator: derived from the master seed when one is set (so seeded
    // runs replay), otherwise from a nondeterministic source.
    static uint64_t Derive();

  private:
    static inline uint64_t master_ = 0;
    static inline bool has_ = false;
    static inline uint64_t derived_ = 0;
};

}  // namespace eng
