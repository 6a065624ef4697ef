#pragma once
// Every chest kind and the shared loot settings.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/chests/ChestConfig.h"
#include "game/chests/CurrencyItemConfigs.h"

namespace game {

class ChestsGlobalConfig {
  public:
    using ChestPtr = std::shared_ptr<ChestConfig>;

    // Authored.
    std::vector<ChestPtr> _configs;
    ChestPtr _defaultChest;
    ChestPtr _freeChest;
    float _lootUpgradePercent = 0;  // chance 0 to 1 that a copy moves up one rarity
    std::shared_ptr<SoftItemConfig> SoftConfig;
    std::shared_ptr<HardItemConfig> HardConfig;
    std::string SoftIcon;
    std::string HardIcon;
    int _chestDelay = 2;
    int _firstChestLevel = 7;

    // Filled by Load().
    std::unordered_map<std::string, ChestPtr> Configs;  // by lower-cased ID
    std::vector<ChestPtr> Ordered;                      // authored order, for screens and reports
    ChestPtr DefaultChest;
    ChestPtr FreeChest;
    float LootUpgradePercent = 0;
    int ChestDelay = 2;
    int FirstChestLevel = 7;

    void Load();
};

std::string ToLower(std::string text);

}  // namespace game
