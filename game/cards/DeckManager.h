#pragma once
// The player's card collection and selected deck, on one long-lived object.
//
// The battle reads its fleet from here: GetAllSelectedInstance (the deck), GetAllCollectedCards
// (every owned card) and GetCardInstance(id)->GetPowerLevel() for a ship's stats.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "game/cards/DeckCardInstance.h"
#include "game/cards/DeckGlobalConfig.h"
#include "game/cards/DeckSave.h"
#include "game/services/publisher/IPackagePelluxAdapter.h"

namespace game {

class DeckManager : public eng::Component {
  public:
    using CardPtr = DeckGlobalConfig::CardPtr;

    // Sent with the collection report, as {"Quantity":N,"Level":M}.
    struct CardCollectionAnalyticData {
        int Quantity = 0;
        int Level = 0;
    };

    // Without a config the loaded content's deck config is used.
    explicit DeckManager(std::shared_ptr<DeckGlobalConfig> config = nullptr);

    static DeckManager* Instance() { return eng::Singleton<DeckManager>::Instance(); }

    std::shared_ptr<DeckGlobalConfig> Config;
    DeckSave& Save() { return _save; }
    const DeckSave& Save() const { return _save; }

    // Queries.
    std::optional<DeckCardInstance> GetCardInstance(const std::string& id);
    std::vector<DeckCardInstance> GetAllInstances();
    std::vector<DeckCardInstance> GetAllCollectedCards();
    // One entry per slot, nothing for an empty slot.
    std::vector<std::optional<DeckCardInstance>> GetAllSelectedInstance();
    CardPtr GetSelectedCard(int index) const;
    CardPtr GetCardConfig(const std::string& id) const;
    int CardAmount() const;      // cards owned (not copies)
    int GetTotalLevels() const;  // sum of saved levels
    bool ShouldShowNotif();      // badge of the deck tab

    // Changes.
    void SetSelectedCard(const std::string& id, int index);
    bool Select(const std::string& id);
    void Deselect(const std::string& id);
    void CollectCards(const std::string& id, int amount);

    // Analytics.
    static void OnCardCollectStart(const std::string& source, const std::string& purchaseType);
    void TrackCardCollected(const DeckCardExampleConfig& card, int amount);
    void TrackCardUpgrade(const DeckCardInstance& instance);
    void TrackCardCollection();
    void OnGameFinished(EventProperties& parameters);

    // Hooks of the card popup.
    void DoVibrate() {}
    void DoUpgradeSound() {}
    void DoEquipSound() {}

    // The collection is reported once per process; tests start a new "process" with this.
    static void ResetProcessState();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    DeckSave _save;
    eng::Subscription gameFinished_;
    static inline bool _collectionTrackingDone = false;
    static inline std::string _collectPlacement;
    static inline std::string _collectType;
};

}  // namespace game
