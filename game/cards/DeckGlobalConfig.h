#pragma once
// The card economy: every card of the game, the deck size and the per-level table of coins,
// duplicate cards and XP, plus the level a card of each rarity starts at.
#include <map>
#include <memory>
#include <vector>

#include "game/cards/DeckCardExampleConfig.h"
#include "game/cards/InsertionOrderedMap.h"

namespace game {

class DeckGlobalConfig {
  public:
    using CardPtr = std::shared_ptr<DeckCardExampleConfig>;

    struct LevelConfig {
        int Cost = 0;         // coins
        int CardsNeeded = 0;  // duplicate copies
        int XPGiven = 0;
    };

    // Authored.
    std::vector<CardPtr> _configs;
    int MaxSelectedCards = 3;
    int MaxLevel = 0;
    std::vector<int> _levelsCost;
    std::vector<int> _levelsCards;
    std::vector<int> _levelsXPGiven;
    std::vector<int> _startLevelPerRarity;
    float CardsRVReduction = 0.75f;
    float SoftRVReduction = 0.75f;
    // Set when the content files could not be read and built-in defaults stand in: the deck then
    // changes nothing in the stored progress on its own.
    bool IsFallback = false;

    // Built by Load().
    InsertionOrderedMap<CardPtr> AllConfigsDic;  // walks in card-list order
    std::map<game::Rarity, std::vector<CardPtr>> ConfigsRarityDic;
    std::vector<LevelConfig> Levels;
    std::vector<int> StartLevelPerRarity;

    void Load();

    CardPtr Find(const std::string& id) const {
        const CardPtr* card = AllConfigsDic.Find(id);
        return card ? *card : nullptr;
    }
};

}  // namespace game
