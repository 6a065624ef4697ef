/*
 * Builds a small battle out of made-up ship cards and drives it frame by frame. Tests call AddShip
 * first, then MakeDeck, which hands the cards to the deck manager, then MakeField, which creates
 * the match manager. The drafting helpers make picks from inside the condition that the runtime
 * polls, so the match advances on its own frame loop. SinkAll and FinishRound then carry it from
 * one round to the next.
 */
#include "tests/game/battle/BattleFixture.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/battle/ShipTemplates.h"
#include "game/cards/DeckCardSave.h"
#include "game/turns/TurnManager.h"

namespace battletest {

// Derives names and templates from the one id: "sloop" gives "sloop II" for tier 2 and the
// templates "sloop_T1" to "sloop_T3", which tests may look up by name. The card also joins
// `ships`, which MakeDeck and Ship read.
std::shared_ptr<game::ShipDefinition> BattleTest::AddShip(const std::string& id, int life,
                                                          int melee, int distance, int weight,
                                                          game::Rarity rarity) {
    auto ship = std::make_shared<game::ShipDefinition>();
    ship->ID = id;
    ship->id = id;
    ship->Name = id;
    ship->Rarity = rarity;
    ship->maxLife = life;
    ship->meleeAttack = melee;
    ship->distanceAttack = distance;
    ship->rarityWeight = weight;
    ship->displayName = id;
    ship->displayNameTier2 = id + " II";
    ship->displayNameTier3 = id + " III";
    ship->tier1Template = id + "_T1";
    ship->tier2Template = id + "_T2";
    ship->tier3Template = id + "_T3";
    game::ShipTemplates::Register(ship);
    ships.push_back(ship);
    return ship;
}

// Returns a pointer to a card that `ships` keeps alive, or null for an id that was not added.
game::ShipDefinition* BattleTest::Ship(const std::string& id) {
    for (auto& s : ships)
        if (s->ID == id) return s.get();
    return nullptr;
}

void BattleTest::MakeDeck(const std::vector<std::string>& selected,
                          const std::vector<std::string>& owned,
                          const std::vector<std::pair<std::string, int>>& savedLevels) {
    auto config = std::make_shared<game::DeckGlobalConfig>();
    // This copies the list as it is now, so a ship added after MakeDeck is not in the config.
    config->_configs.assign(ships.begin(), ships.end());
    config->MaxSelectedCards = 3;
    config->MaxLevel = 20;
    config->_levelsCost = {10};
    config->_levelsCards = {2};
    config->_levelsXPGiven = {1};
    config->_startLevelPerRarity = {0, 2, 4, 7};
    auto& store = eng::PreferencesStore::Get();
    // All three slots are written, with blanks for the unused ones, so no earlier selection is
    // left in the store.
    for (size_t i = 0; i < 3; ++i) {
        store.SetString(fmt::format("OB_DeckSave_Selected_{}", i),
                        i < selected.size() ? selected[i] : std::string());
    }
    for (const auto& id : selected) store.SetInt(game::DeckCardSave::AmountKey(id), 1);
    for (const auto& id : owned) store.SetInt(game::DeckCardSave::AmountKey(id), 1);
    for (const auto& [id, level] : savedLevels)
        store.SetInt(game::DeckCardSave::LevelKey(id), level);
    // The deck manager is created last, when its config and every saved amount and level are
    // already in place.
    deck = eng::GameObject::Create("DeckManager")->AddComponent<game::DeckManager>(config);
}

void BattleTest::MakeField(const FieldOptions& options) {
    eng::PreferencesStore::Get().SetInt("totalPlays", options.totalPlays);
    eng::GameObject* spawnRoot = eng::GameObject::Create("Spawns");
    auto makeSpawns = [&](const char* prefix, int count, float y) {
        std::vector<InGameManager::SpawnPoint> points;
        for (int i = 0; i < count; ++i) {
            auto* p =
                eng::GameObject::Create(fmt::format("{}{}", prefix, i), &spawnRoot->transform());
            // Six points run from x = -3 to x = 3, since -3 + 1.2 * 5 = 3.
            p->transform().setPosition({-3.0f + 1.2f * static_cast<float>(i), y, 0});
            points.emplace_back(&p->transform());
        }
        return points;
    };
    if (options.withTurnManager)
        eng::GameObject::Create("TurnManager")->AddComponent<game::TurnManager>();
    eng::GameObject* object = eng::GameObject::Create("InGameManager");
    manager = object->AddComponent<InGameManager>();
    // These fields can still be set after AddComponent because the manager's Start waits for the
    // next frame. Stepping the runtime before they are filled would start the match without them.
    manager->playerDraftSpawns = makeSpawns("P", options.playerSpawns, -4.0f);
    manager->aiDraftSpawns = makeSpawns("E", options.aiSpawns, 4.0f);
    manager->useRandomSeed = false;
    manager->fixedSeed = options.fixedSeed;
    manager->victoriesNeeded = options.victoriesNeeded;
}

// The condition does the picking itself each time it is polled, with the same indices for every
// draft. True can also mean that the match has ended, so a caller that needs an active round
// should check the state.
bool BattleTest::PlayDrafts(int shipPick, int upgradePick) {
    return runtime.RunUntil(
        [&] {
            if (manager->IsWaitingShipPick()) manager->ChooseShip(shipPick);
            if (manager->IsWaitingUpgradePick()) manager->ChooseUpgrade(upgradePick);
            return (manager->State() == GameState::RoundPlaying && manager->IsRoundActive()) ||
                   manager->State() == GameState::MatchEnd;
        },
        120.0);
}

// Unlike PlayDrafts, this keeps answering drafts across rounds until `done` holds, but it does not
// ask the match to continue.
bool BattleTest::RunPicking(const std::function<bool()>& done, double maxSeconds) {
    return runtime.RunUntil(
        [&] {
            if (manager->IsWaitingShipPick()) manager->ChooseShip(0);
            if (manager->IsWaitingUpgradePick()) manager->ChooseUpgrade(0);
            return done();
        },
        maxSeconds);
}

void BattleTest::SinkAll(Team loser) {
    // `auto` copies the list, so the loop does not walk the manager's own list while ships die.
    auto units = loser == Team::Ally ? manager->allyUnits() : manager->enemyUnits();
    for (auto& unit : units)
        if (unit.Alive()) unit->Die();
}

bool BattleTest::FinishRound() {
    // The number is noted before continuing, because a higher one is the sign that the next round
    // began. After the last round it stays the same, so MatchEnd is accepted as well.
    const int round = manager->currentRound();
    if (!runtime.RunUntil([&] { return manager->State() == GameState::RoundEnd; }, 10.0))
        return false;
    manager->ContinueAfterRound();
    return runtime.RunUntil(
        [&] { return manager->currentRound() > round || manager->State() == GameState::MatchEnd; },
        20.0);
}

}  // namespace battletest
