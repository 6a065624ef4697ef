#pragma once
// The owned cards that are not in the fleet, in the order the order button picks, with the
// count of owned cards over all cards.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/cards/DeckCardInstance.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class AvailableCardSlot;

class AvailableCardsGrid : public eng::Component {
  public:
    enum class CardOrder { Level = 0, Rarity = 1, Unlock = 2 };
    static const char* OrderName(CardOrder order);
    // Level -> Rarity -> Unlock -> Level.
    static CardOrder NextOrder(CardOrder order);
    // The owned cards among `cards`, sorted: by required level, then (stable) by power level or
    // rarity, highest first, as the order asks.
    static std::vector<DeckCardInstance> SortOwned(std::vector<DeckCardInstance> cards,
                                                   CardOrder order);

    eng::Ref<eng::RectTransform> LayoutParent;
    eng::Ref<eng::Text> UnlockedText;
    eng::Ref<eng::Text> OrderButtonText;
    // Makes one more card view under LayoutParent.
    std::function<AvailableCardSlot*(eng::RectTransform& parent)> CardTemplate;
    std::vector<eng::Ref<AvailableCardSlot>> CardVisuals;

    CardOrder order() const { return _order; }
    void Refresh();
    void OnOrderButtonClicked();

  private:
    CardOrder _order = CardOrder::Unlock;
};

using CardOrder = AvailableCardsGrid::CardOrder;

}  // namespace game
