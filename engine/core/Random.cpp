#include "engine/core/Random.h"

#include <random>

namespace eng {
namespace {

pcg32& Global() {
    // Unpredictable until a master seed is set; seeding it must not consume a derived seed, or
    // seeded runs would depend on whether this source was touched first.
    static pcg32 rng(pcg_extras::seed_seq_from<std::random_device>{});
    return rng;
}

float Unit01Inclusive(pcg32& rng) {
    return static_cast<float>(rng() / static_cast<double>(0xFFFFFFFFu));
}

}  // namespace

void Random::InitState(uint64_t seed) {
    Global().seed(seed);
}

float Random::value() {
    return Unit01Inclusive(Global());
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return min + static_cast<int>(Global()(span));
}

Vec2 Random::insideUnitCircle() {
    // Rejection sampling keeps the distribution uniform over the disc.
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vec2 Random::onUnitCircle() {
    float angle = Range(0.0f, 2.0f * kPi);
    return {std::cos(angle), std::sin(angle)};
}

SeededRandom::SeededRandom(uint64_t seed) : rng_(seed) {}

uint32_t SeededRandom::Bounded(uint32_t bound) {
    // Lemire-free simple rejection: unbiased and identical on every platform.
    uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        uint32_t r = rng_();
        if (r >= threshold) return r % bound;
    }
}

int SeededRandom::Next() {
    return static_cast<int>(Bounded(0x7FFFFFFFu));
}

int SeededRandom::Next(int maxExclusive) {
    return Next(0, maxExclusive);
}

int SeededRandom::Next(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return min + static_cast<int>(Bounded(span));
}

double SeededRandom::NextDouble() {
    return (rng_() >> 8) * (1.0 / 16777216.0);
}

void Seeds::SetMaster(uint64_t seed) {
    master_ = seed;
    has_ = true;
    derived_ = 0;
    Random::InitState(seed);
}

uint64_t Seeds::Master() {
    return master_;
}
bool Seeds::HasMaster() {
    return has_;
}

uint64_t Seeds::Derive() {
    if (has_) {
        // splitmix64 over a counter: distinct, reproducible seeds from one master seed.
        uint64_t z = master_ + 0x9E3779B97F4A7C15ull * (++derived_);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace eng
