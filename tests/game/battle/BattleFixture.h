#pragma once
// A battle on the real frame loop, headless: ship cards, a deck manager over them, spawn points,
// the match manager (and, when asked, the turn system), plus helpers that play drafts and rounds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/store/PreferencesStore.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ShipUnit.h"
#include "game/cards/DeckGlobalConfig.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ShipDefinition.h"
#include "tests/support/TestRuntime.h"

namespace battletest {

using game::InGameManager;
using game::ShipUnit;
using game::Team;
using GameState = InGameManager::GameState;

struct FieldOptions {
    int playerSpawns = 6;
    int aiSpawns = 6;
    bool withTurnManager = false;
    int victoriesNeeded = 2;
    int fixedSeed = 12345;
    int totalPlays = 5;  // past the first-match rules unless a test asks for them
};

class BattleTest : public ::testing::Test {
  protected:
    // `drawn`: frames are drawn offscreen, for what is worked out only when it is shown.
    explicit BattleTest(bool drawn = false) : runtime(11, drawn) {}

    test::TestRuntime runtime;
    std::vector<std::shared_ptr<game::ShipDefinition>> ships;
    game::DeckManager* deck = nullptr;
    InGameManager* manager = nullptr;

    // A ship card with its three tier templates registered.
    std::shared_ptr<game::ShipDefinition> AddShip(const std::string& id, int life = 100,
                                                  int melee = 20, int distance = 10, int weight = 1,
                                                  game::Rarity rarity = game::Rarity::Common);
    // The deck manager over every added ship: `selected` fill the deck slots, `owned` are in the
    // collection (selected ships are owned too). Power levels: saved level per id.
    void MakeDeck(const std::vector<std::string>& selected, const std::vector<std::string>& owned,
                  const std::vector<std::pair<std::string, int>>& savedLevels = {});
    // Spawn points and the manager (its Start, and so the match, runs on the next frame).
    void MakeField(const FieldOptions& options = {});

    // Steps until play starts (or the match ends), answering every draft with the given index.
    bool PlayDrafts(int shipPick = 0, int upgradePick = 0);
    // Steps until `done` holds, answering every draft with the first offer.
    bool RunPicking(const std::function<bool()>& done, double maxSeconds);
    // Removes every ship of `loser` from the water, as deaths do.
    void SinkAll(Team loser);
    // Waits until the round is decided and the water is cleared, then continues the match.
    bool FinishRound();
    game::ShipDefinition* Ship(const std::string& id);
};

}  // namespace battletest
