#include "game/battle/ShipTemplates.h"

#include "engine/core/World.h"
#include "game/battle/ShipUnit.h"
#include "game/cards/ShipDefinition.h"
#include "game/turns/ShipAI.h"

namespace game {

std::vector<ShipTemplates::Outfitter>& ShipTemplates::Outfitters() {
    static std::vector<Outfitter> outfitters;
    return outfitters;
}

void ShipTemplates::AddOutfitter(Outfitter outfitter) {
    if (outfitter) Outfitters().push_back(std::move(outfitter));
}

void ShipTemplates::ClearOutfitters() {
    Outfitters().clear();
}

void ShipTemplates::BuildBase(eng::GameObject& root, const ShipDefinition& ship, int tier) {
    eng::GameObject* visual = eng::GameObject::Create("Visual", &root.transform());
    auto* unit = root.AddComponent<ShipUnit>();
    unit->rotationTarget = &visual->transform();
    unit->SetShipDefinition(ship.id);
    auto* ai = root.AddComponent<ShipAI>();
    ai->visual = &visual->transform();
    (void)tier;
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
