#pragma once
// One owned card, in the collection grid or inside a fleet slot: its face, level stars, copies
// toward the next upgrade, and the "new" and "can upgrade" badges. A tap reports the card to the
// page and clears its "new" mark for good.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/cards/DeckCardInstance.h"

namespace eng {
class GameObject;
}

namespace game {

class CardItemView;
class ProgressBarHandler;

class AvailableCardSlot : public eng::Component {
  public:
    eng::Ref<game::CardItemView> CardItemView;
    eng::Ref<eng::GameObject> NewNotif;
    eng::Ref<eng::GameObject> CanUpgradeNotif;
    eng::Ref<ProgressBarHandler> ProgressBar;
    std::vector<eng::Ref<eng::GameObject>> stars;

    const std::optional<DeckCardInstance>& Card() const { return card_; }

    void Refresh(const DeckCardInstance& card);
    void OnCardClicked();

  private:
    std::optional<DeckCardInstance> card_;
};

}  // namespace game
