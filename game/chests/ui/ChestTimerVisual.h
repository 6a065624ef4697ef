#pragma once
// One timed chest slot on the main menu: empty, a locked chest with its unlock time, the
// countdown of the unlocking chest (with its gem price), or a ready chest. A tap opens a ready
// chest at once and asks for the details of any other chest.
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

class ChestTimerVisual : public eng::Component {
  public:
    int ChestIndex = 0;
    eng::Ref<eng::UIImage> Icon;
    eng::Ref<eng::GameObject> ChestDock;
    eng::Ref<eng::GameObject> EmptyDock;
    std::vector<eng::Ref<eng::GameObject>> LockedStateElements;
    std::vector<eng::Ref<eng::GameObject>> TimerStateElements;
    std::vector<eng::Ref<eng::GameObject>> ReadyStateElements;
    eng::Ref<eng::Text> TotalTime;
    eng::Ref<eng::Text> Timer;
    eng::Ref<eng::GameObject> HardCurrencyParent;
    eng::Ref<eng::Text> HardCurrencyPrice;

    void Refresh();
    void OnClicked();
    bool IsTimerState() const { return _isTimerState; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowPrice();

    bool _isTimerState = false;
    int shownState_ = -1;  // the slot state last drawn, so changes from anywhere redraw it
    eng::Subscriptions subscriptions_;
};

}  // namespace game
