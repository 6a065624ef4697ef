#pragma once
// A rock on the sea: it hurts and pushes any ship that strikes it, of either side, at most once
// per hitCooldown for each ship. A solid rock also bounces the ship through physics; the push here
// comes on top of that.
#include <cstdint>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Pool.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider2D;
struct Collision2D;
}  // namespace eng

namespace game {

class RockHazard2D : public eng::Component {
  public:
    // --- authored -----------------------------------------------------------------------
    int damage = 15;
    float knockbackImpulse = 6.0f;
    float minRelativeSpeed = 0.0f;  // world units per second; 0 means no minimum
    uint32_t shipLayerMask = eng::LayerMask::kAll;
    float hitCooldown = 0.1f;  // seconds
    bool debugMessages = true;

    // Expired cooldowns are swept on frames whose number is a multiple of this.
    static constexpr int64_t kCleanupFrames = 300;

    int CurrentDamage() const { return damage; }
    float CurrentKnockback() const { return knockbackImpulse; }
    int ShipsOnCooldown() const { return static_cast<int>(shipCooldowns.size()); }

    void SetDamage(int newDamage);
    void SetKnockback(float newKnockback);
    void ClearAllCooldowns();

    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    // `collision` is null for a trigger entry.
    void HandleContact(eng::Collider2D* other, const eng::Collision2D* collision);

    // Ship object identity -> game time until which this rock leaves that ship alone.
    // Recycled nodes: ships come and go every round.
    std::unordered_map<uintptr_t, double, std::hash<uintptr_t>, std::equal_to<>,
                       eng::pool::Allocator<std::pair<const uintptr_t, double>>>
        shipCooldowns;
    eng::Ref<eng::Component> rockCollider;
};

}  // namespace game
