#pragma once
// The object templates of the weapons and hazards: projectiles, bombs, explosions and other
// effects, and the rock. Each is registered with the engine under its name on first use, drawn
// with the art kit's pictures and the particle system.
namespace eng {
struct ObjectTemplate;
}

namespace game {

class WeaponTemplates {
  public:
    static constexpr const char* kArrow = "ArrowProjectile";
    static constexpr const char* kBomb = "BombKeg";
    static constexpr const char* kCannonBall = "CannonBallProjectile";
    static constexpr const char* kExplosion = "ExplosionFX";
    static constexpr const char* kMuzzleFlash = "MuzzleFlashFX";
    static constexpr const char* kImpact = "ImpactFX";
    static constexpr const char* kArrowImpact = "ArrowImpactFX";
    static constexpr const char* kRock = "SeaRock";
    static constexpr const char* kFallEffect = "CliffFallFX";

    // The registered template (registering it first when needed).
    static const eng::ObjectTemplate* Arrow();
    static const eng::ObjectTemplate* Bomb();
    // A bomb with its own blast radius and fuse (one template per pair).
    static const eng::ObjectTemplate* Bomb(float blastRadius, float fuse);
    static const eng::ObjectTemplate* CannonBall();
    static const eng::ObjectTemplate* Explosion();
    static const eng::ObjectTemplate* MuzzleFlash();
    static const eng::ObjectTemplate* Impact();
    static const eng::ObjectTemplate* ArrowImpact();
    static const eng::ObjectTemplate* Rock();
    static const eng::ObjectTemplate* FallEffect();
};

}  // namespace game
