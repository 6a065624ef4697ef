#pragma once
// The details of a chest in a slot: its name, unlock time and contents, and what can be done:
// start the unlock, finish it with gems, or speed it up with a rewarded video. It stays open
// while its chest unlocks and closes itself when the time is up.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class GameObject;
class Text;
class UIImage;
}  // namespace eng

namespace game {

class ChestConfig;

class ChestInfoPopup : public eng::Component {
  public:
    static constexpr const char* kUnlockingSoonText = "Unlocked soon";
    static constexpr const char* kIdleText = "Open the crate to get great rewards!";
    static constexpr const char* kAnotherUnlockingText = "Another crate is unlocking!";

    eng::Ref<eng::GameObject> Root;  // what shows and hides (this object when empty)
    eng::Ref<eng::Text> Title;
    eng::Ref<eng::UIImage> Icon;
    eng::Ref<eng::Text> Description;
    eng::Ref<eng::Text> Timer;
    eng::Ref<eng::Text> CardsCount;
    eng::Ref<eng::Text> SoftCurrencyQuantity;
    eng::Ref<eng::GameObject> SoftCurrencyDock;
    eng::Ref<eng::GameObject> UnlockButton;
    eng::Ref<eng::Text> SpeedUpRVButtonText;
    eng::Ref<eng::GameObject> SpeedUpRVDefaultText;
    eng::Ref<eng::GameObject> SpeedUpRVUnlockText;
    eng::Ref<eng::GameObject> RVButton;
    eng::Ref<eng::Button> HardCurrencyButton;
    eng::Ref<eng::Text> HardCurrencyPrice;
    eng::Ref<eng::Button> CloseButton;

    static ChestInfoPopup* Instance();

    void Show(int index);
    void Hide();
    bool IsShown() const;
    int Index() const { return _index; }

    void OnOpenClicked();
    void OnRVClicked();
    void OnHardClicked();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowHardPrice(int price);
    void ShowVideoLabels(bool finishes);

    int _index = -1;
    std::shared_ptr<ChestConfig> _config;
    bool _isUnlockingThisChest = false;
    bool _isHardCurrencyUnlock = false;
    eng::Subscription info_;
};

}  // namespace game
