#pragma once
// The uniform draws a chest roll makes. Openings in the game use the engine's global source; the
// economy report and tests use a seeded one so their numbers replay.
#include <cstdint>

#include "engine/core/Random.h"

namespace game {

class LootRandom {
  public:
    virtual ~LootRandom() = default;
    virtual float Value() = 0;                         // [0, 1]
    virtual float Range(float min, float max) = 0;     // [min, max]
    virtual int Range(int min, int maxExclusive) = 0;  // min when the range is empty
};

class EngineLootRandom : public LootRandom {
  public:
    float Value() override { return eng::Random::value(); }
    float Range(float min, float max) override { return eng::Random::Range(min, max); }
    int Range(int min, int maxExclusive) override { return eng::Random::Range(min, maxExclusive); }
};

class SeededLootRandom : public LootRandom {
  public:
    explicit SeededLootRandom(uint64_t seed) : rng_(seed) {}
    float Value() override { return static_cast<float>(rng_.NextDouble()); }
    float Range(float min, float max) override {
        return min + (max - min) * static_cast<float>(rng_.NextDouble());
    }
    int Range(int min, int maxExclusive) override { return rng_.Next(min, maxExclusive); }

  private:
    eng::SeededRandom rng_;
};

}  // namespace game
