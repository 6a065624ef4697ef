#pragma once
// The chest opening screen: shows every chest announced as opened, one after the other. Each
// comes in closed and bouncing; a tap (or, with many chests, the screen by itself) opens it with a
// squash and stretch, and its loots fly out one by one, settling into a grid with their card
// progress. The contents were granted when the chest was opened; the screen only reveals them,
// except for the rewarded second opening of the same chest.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/chests/ChestLoot.h"
#include "game/chests/ui/ChestLootVisual.h"

namespace eng {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class UIImage;
}  // namespace eng

namespace game {

// A flash of light behind the chest as it bursts open.
class ChestBurstFx : public eng::Component {
  public:
    void Play();
    int PlayCount() const { return plays_; }

  private:
    eng::SequenceHandle burst_;
    int plays_ = 0;
};

class ChestOpeningView : public eng::Component {
  public:
    enum class State { ChestOpen = 0, CardOpen = 1, Resume = 2 };
    static constexpr const char* kMorePlacement = "ChestOpenMore";

    eng::Ref<eng::GameObject> Root;  // what shows and hides
    eng::Ref<eng::UIImage> ChestIcon;
    eng::Ref<eng::CanvasGroup> GridLayoutCanvas;
    eng::Ref<eng::RectTransform> GridLayout;
    eng::Vec2 lootCellSize{200, 300};
    eng::Ref<eng::GameObject> CollectButton;
    eng::Ref<eng::GameObject> MoreButton;
    eng::Ref<eng::Button> SkipButton;
    eng::Ref<eng::Text> ItemLeftText;
    eng::Ref<eng::GameObject> ItemLeftParent;
    std::vector<eng::Ref<ChestBurstFx>> OpenFX;
    eng::Ref<eng::GameObject> TapToOpenText;

    static ChestOpeningView* Instance();

    void Show(std::vector<ChestLoot> chests, std::function<void()> callback);
    void Skip();
    void Hide();
    void OnMoreClicked();

    bool IsOpening() const { return _isOpening; }
    bool IsShown() const;
    State CurrentState() const { return _currentState; }
    int CurrentIndex() const { return _currentIndex; }
    bool VeryFast() const { return _veryFastChest; }
    size_t QueuedChests() const { return _incomingChests.size(); }
    const ChestLoot& Current() const { return _loot; }
    const std::vector<ChestLootVisual*>& LootVisuals() const { return _lootVisuals; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void StartBounce();
    void PlayOpenAnimation();
    void RevealFirstLoot();
    void RevealLoot(int index);
    void SetSkipTimings();

    bool _isOpening = false;
    std::vector<ChestLootVisual*> _lootVisuals;
    float _skipTiming = 0;
    float _autoSkipTiming = 0;
    State _currentState = State::ChestOpen;
    ChestLoot _loot;
    int _currentIndex = 0;
    eng::SequenceHandle _bounceAnim;
    eng::SequenceHandle openAnim_;
    eng::TweenHandle pending_;  // the delayed bounce start or loot reveal
    int _doubleDone = 0;
    std::vector<ChestLoot> _incomingChests;
    std::function<void()> _callback;
    bool _veryFastChest = false;
    eng::Subscription opened_;
};

}  // namespace game
