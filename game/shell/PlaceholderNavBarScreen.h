#pragma once
// A tab's screen that is not built yet: it hides at once and follows the tab rule for its tab.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/nav/ScrollMenuType.h"

namespace game {

class PlaceholderNavBarScreen : public eng::Component {
  public:
    ScrollMenuType Type = ScrollMenuType::ComingSoon;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Subscription tabs_;
};

}  // namespace game
