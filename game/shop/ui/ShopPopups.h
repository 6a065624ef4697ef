#pragma once
// The shop's two popups: what a chest offer contains, and the card a purchase granted.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Text;
class UIImage;
}  // namespace eng

namespace game {

class CardItemView;
class ChestConfig;
class DeckCardInstance;
class ProgressBarHandler;

class IAP_ChestPopup : public eng::Component {
  public:
    eng::Ref<eng::Text> ChestType, Quantity;
    std::vector<eng::Ref<eng::Text>> Rarities;  // at least one; copies are added as needed
    eng::Ref<eng::UIImage> ChestBooster;

    void Show(const std::shared_ptr<ChestConfig>& chest);
    void Hide();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Subscription subscription_;
};

class SingleCardRewardPopup : public eng::Component {
  public:
    eng::Ref<CardItemView> CardTemplate;
    eng::Ref<eng::Text> TextAmount;
    eng::Ref<eng::GameObject> CanUpgradeNotif;
    eng::Ref<ProgressBarHandler> ProgressBar;

    void Show(const DeckCardInstance* card, int quantity);
    void Hide();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Subscription subscription_;
};

}  // namespace game
