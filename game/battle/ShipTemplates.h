#pragma once
// The object templates of the ships on the water, one per ship and tier, registered with the
// engine under the names the ship cards give (tier1Template ...). A ship object is a root with its
// ShipUnit, ShipAI, rigid body and hull collider on the "Ship" layer, and a "Visual" child with the
// hull art of both sides, turned by side (art is drawn bow towards -y, so the player's ships,
// turned half a circle, face up the field).
//
// Other subsystems add their parts (weapons) through outfitters, which run
// on every ship object built after the base parts.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {
class ShipDefinition;
}

namespace game {

class ShipTemplates {
  public:
    using Outfitter =
        std::function<void(eng::GameObject& root, const ShipDefinition& ship, int tier)>;

    // Registers (or replaces) the three tier templates of `ship`. The definition must outlive
    // the templates; content definitions live for the whole run.
    static void Register(std::shared_ptr<const ShipDefinition> ship);
    static void RegisterAll(const std::vector<std::shared_ptr<ShipDefinition>>& ships);

    // Builds the base parts onto `root` (what a registered template does before outfitters).
    static void BuildBase(eng::GameObject& root, const ShipDefinition& ship, int tier);

    static void AddOutfitter(Outfitter outfitter);
    static void ClearOutfitters();

  private:
    static std::vector<Outfitter>& Outfitters();
};

}  // namespace game
