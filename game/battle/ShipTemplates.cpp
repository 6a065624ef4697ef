/*
 * Registers one engine template per ship tier that has a name, each holding a closure that builds
 * the ship when the engine runs it. The closure lays down the base parts first and then runs the
 * outfitters over them. The outfitter list is shared and read at build time, so one added after
 * registration still reaches ships built later.
 */
#include "game/battle/ShipTemplates.h"

#include "engine/core/World.h"
#include "game/art/ShipStyle.h"
#include "game/battle/ShipUnit.h"
#include "game/cards/ShipDefinition.h"
#include "game/turns/ShipAI.h"
#include "game/turns/ShipBody.h"

namespace game {

// A function-local static is created on first use, so outfitters can be added even during static
// initialisation.
std::vector<ShipTemplates::Outfitter>& ShipTemplates::Outfitters() {
    static std::vector<Outfitter> outfitters;
    return outfitters;
}

// Calling an empty std::function would throw in the middle of a ship's construction, so empty ones
// are dropped here.
void ShipTemplates::AddOutfitter(Outfitter outfitter) {
    if (outfitter) Outfitters().push_back(std::move(outfitter));
}

void ShipTemplates::ClearOutfitters() {
    Outfitters().clear();
}

void ShipTemplates::BuildBase(eng::GameObject& root, const ShipDefinition& ship, int tier) {
    // Hull art fitting the ship's kind, from words in its id and name.
    const art::HullStyle style = art::ShipStyles::Guess(ship.id + " " + ship.Name);
    const ShipBodyParts parts = AddShipBody(root, style, tier);
    auto* unit = root.AddComponent<ShipUnit>();
    unit->rotationTarget = &parts.visual->transform();
    unit->allyVisual = parts.allyVisual;
    unit->enemyVisual = parts.enemyVisual;
    // Only the id is stored; side and stats wait for SetupTeam and SetCombatStats.
    unit->SetShipDefinition(ship.id);
}

void ShipTemplates::Register(std::shared_ptr<const ShipDefinition> ship) {
    if (!ship) return;
    for (int tier = 1; tier <= 3; ++tier) {
        const std::string& name = ship->GetTemplateNameForTier(tier);
        if (name.empty()) continue;
        eng::World::RegisterTemplate({name, [ship, tier](eng::GameObject& root) {
                                          BuildBase(root, *ship, tier);
                                          for (const Outfitter& outfit : Outfitters())
                                              outfit(root, *ship, tier);
                                      }});
    }
}

void ShipTemplates::RegisterAll(const std::vector<std::shared_ptr<ShipDefinition>>& ships) {
    for (const auto& ship : ships) Register(ship);
}

}  // namespace game
