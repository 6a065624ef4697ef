#pragma once
// The card popup: face, level, description, stat rows, and the Upgrade and Select buttons.
// Opened by the deck page through DeckEvents::OnCardInfosPopup.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/cards/DeckCardInstance.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class CardItemView;
class DeckCardStatInfos;
class UpgradeBurst;

class CardInfosPopup : public eng::Component {
  public:
    eng::Ref<game::CardItemView> CardItemView;
    eng::Ref<eng::Text> Description;
    eng::Ref<eng::Text> Level;
    eng::Ref<eng::Text> UpgradePrice;
    eng::Ref<eng::Button> SelectButton;
    eng::Ref<eng::Button> UpgradeButton;
    eng::Ref<eng::GameObject> MaxedMark;  // optional: shown instead of Upgrade at the top level
    // At least one row; more are made like the first when a card has more stats.
    std::vector<eng::Ref<DeckCardStatInfos>> StatInfos;
    std::function<DeckCardStatInfos*(eng::RectTransform& parent)> StatRowTemplate;
    std::vector<eng::Ref<UpgradeBurst>> UpgradeFXs;
    // What showing and hiding switch; this component's object unless set.
    eng::Ref<eng::GameObject> Root;

    const std::optional<DeckCardInstance>& Card() const { return card_; }
    bool IsShown() const;

    void Show(const DeckCardInstance& card);
    void Hide();
    void Refresh();
    void OnSelectClicked();
    void OnUpgradeClicked();
    void OnCloseClicked();

  protected:
    void Awake() override;
    void OnDestroy() override { shown_.Reset(); }

  private:
    eng::GameObject& RootObject();
    void RefreshStats(const DeckCardInstance& card, bool useArrow);
    std::optional<DeckCardInstance> card_;
    eng::Subscription shown_;
};

}  // namespace game

namespace eng {
class RectTransform;
}

namespace game {

// Builds the popup over `root` (a rectangle covering the screen): a dimmed background that closes
// it, the panel with the card, and its buttons.
CardInfosPopup* BuildCardInfosPopup(eng::RectTransform& root);

}  // namespace game
