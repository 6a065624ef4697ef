#pragma once
// Value noise for textures (water ripples, wood grain, stone). Periodic when asked, so tiles
// repeat without seams.
#include <cstdint>

namespace game::art {

class ValueNoise {
  public:
    explicit ValueNoise(uint32_t seed) : seed_(seed) {}
    // Smooth noise in [0, 1]; with period > 0 the lattice wraps every `period` cells.
    float At(float x, float y, int period = 0) const;
    // Several octaves, each twice as fine (and with twice the period) and half as strong.
    float Fractal(float x, float y, int octaves, int period = 0) const;

  private:
    float Lattice(int x, int y) const;
    uint32_t seed_;
};

// A repeatable hash in [0, 1) for scattering details.
float Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);

}  // namespace game::art
