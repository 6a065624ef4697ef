#pragma once
// The parts of a ship template that make it move and look like a ship: a dynamic rigid body with
// enough damping that a launched ship comes to rest within a few seconds, a capsule hull collider
// on the "Ship" layer, the ShipAI, and the visual child with procedural hull art for both sides
// (the ShipUnit shows the one of its side) plus a white silhouette for the hit flash.
#include "engine/core/GameObject.h"
#include "game/art/ShipStyle.h"

namespace eng {
class Rigidbody2D;
class CapsuleCollider2D;
}  // namespace eng

namespace game {

class ShipAI;

inline constexpr const char* kShipLayerName = "Ship";
inline constexpr int kShipLayerIndex = 8;
// The layer every ship collider is on (named on first use).
int ShipLayer();

struct ShipBodySettings {
    float mass = 1.0f;
    // Slows a full-strength launch (50) to rest in about a second and a half.
    float linearDamping = 4.0f;
    float angularDamping = 4.0f;
};

struct ShipBodyParts {
    ShipAI* ai = nullptr;
    eng::Rigidbody2D* body = nullptr;
    eng::CapsuleCollider2D* hull = nullptr;
    eng::GameObject* visual = nullptr;      // turns with the drag, rocks and sinks
    eng::GameObject* allyVisual = nullptr;  // hull art for each side, under the visual
    eng::GameObject* enemyVisual = nullptr;
    eng::GameObject* flash = nullptr;       // white silhouette faded out after a hit
    eng::GameObject* targetLine = nullptr;  // aiming line, shown while the ship is dragged
};

// Adds the body, collider, ShipAI and visual to a ship template's root. Tier 1..3 (clamped).
ShipBodyParts AddShipBody(eng::GameObject& root, const art::HullStyle& style, int tier,
                          const ShipBodySettings& settings = {});

}  // namespace game
