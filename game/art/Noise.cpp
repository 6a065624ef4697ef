/*
 * Hashes integer lattice points into repeatable values and blends them into smooth noise, which
 * can be layered in octaves.
 */
#include "game/art/Noise.h"

#include <cmath>

namespace game::art {

float Hash01(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h =
        a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216 and never rounds up to 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float ValueNoise::Lattice(int x, int y) const {
    return Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed_);
}

float ValueNoise::At(float x, float y, int period) const {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    int x1 = x0 + 1, y1 = y0 + 1;
    if (period > 0) {
        // The C++ remainder keeps the sign, so the period is added to bring negatives into range:
        // with period 4, cell -1 becomes 3 and its neighbour 0 stays 0. The fractions were taken
        // beforehand and are unaffected.
        auto wrap = [period](int v) { return ((v % period) + period) % period; };
        x0 = wrap(x0);
        x1 = wrap(x1);
        y0 = wrap(y0);
        y1 = wrap(y1);
    }
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = Lattice(x0, y0), b = Lattice(x1, y0), c = Lattice(x0, y1), d = Lattice(x1, y1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float ValueNoise::Fractal(float x, float y, int octaves, int period) const {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += At(x, y, period) * amp;
        norm += amp;
        x *= 2;
        y *= 2;
        if (period > 0) period *= 2;
        amp *= 0.5f;
    }
    return norm > 0 ? sum / norm : 0;
}

}  // namespace game::art
