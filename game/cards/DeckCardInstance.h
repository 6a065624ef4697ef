#pragma once
// A short-lived view of one card: its config, its saved progress and the manager. It keeps no
// state of its own, so it answers correctly however long a screen holds it.
#include <memory>

#include "game/cards/DeckCardExampleConfig.h"
#include "game/cards/DeckCardSave.h"

namespace game {

class DeckManager;

class DeckCardInstance {
  public:
    DeckCardInstance(std::shared_ptr<DeckCardExampleConfig> config,
                     std::shared_ptr<DeckCardSave> save, DeckManager* manager)
        : Config(std::move(config)), Save(std::move(save)), Manager(manager) {}

    std::shared_ptr<DeckCardExampleConfig> Config;
    std::shared_ptr<DeckCardSave> Save;
    DeckManager* Manager = nullptr;

    // Saved level plus the start level of the card's rarity: what the battle and screens use.
    int GetPowerLevel() const;
    bool IsLevelMax() const;
    int UpgradeCardsNeeded() const;
    int UpgradePrice() const;
    bool HasEnoughCardsToUpgrade() const;
    bool HasEnoughSoftToUpgrade() const;
    bool CanUpgrade() const;
    bool HasEnoughCardsToUpgradeWithRV() const;
    bool HasEnoughSoftToUpgradeWithRV() const;
    bool CanUpgradeWithRV() const;
    int TotalCardSpend() const;  // copies consumed by the upgrades done
    bool IsUnlocked() const;
    int GetCurrentSelectedIndex() const;  // -1 when in no slot
    bool IsSelected() const { return GetCurrentSelectedIndex() != -1; }

    bool Select();
    void Unselect();
    void ForceSelect();
    // Spends the copies and coins of one level step, grants its XP; nothing when not affordable.
    void DoUpgrade();

    bool operator==(const DeckCardInstance& o) const {
        return Config == o.Config && Save == o.Save && Manager == o.Manager;
    }
};

}  // namespace game
