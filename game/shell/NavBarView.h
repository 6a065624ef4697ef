#pragma once
// The bottom bar: initialises its buttons, opens the first tab on its first frame, and forwards
// every tab change and lock or dot change to them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/nav/ScrollMenuType.h"

namespace game {

class NavBarButton;

class NavBarView : public eng::Component {
  public:
    std::vector<eng::Ref<NavBarButton>> Buttons;

    void Refresh();
    NavBarButton* ButtonFor(ScrollMenuType type) const;
    // A tap on the live bar's button of `type` (bots, screenshots); false when there is none.
    static bool TapTab(ScrollMenuType type);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    eng::Subscriptions subscriptions_;
};

}  // namespace game
