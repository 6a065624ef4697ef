#pragma once
// The captain's short word at two firsts of a new player: the first chest opened ("first_chest")
// and the first card upgraded ("first_upgrade"). Each plays once for the life of the save (its key
// is written when it starts, so a stop during it does not bring it back) and, like every dialog,
// can be tapped through or skipped. Lives beside the scene's dialog screen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class FirstTimeDialogs : public eng::Component {
  public:
    static constexpr const char* kFirstChestDialog = "first_chest";
    static constexpr const char* kFirstUpgradeDialog = "first_upgrade";
    static constexpr const char* kFirstChestKey = "NarrativeFirstChestSeen";
    static constexpr const char* kFirstUpgradeKey = "NarrativeFirstUpgradeSeen";

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Subscriptions subscriptions_;
};

}  // namespace game
