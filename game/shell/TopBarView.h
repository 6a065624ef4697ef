#pragma once
// The menu's top bar: coins, gems, and the player's level with the XP bar. It follows the
// currency change events; the XP bar follows the XP events itself.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class XPBarView;

class TopBarView : public eng::Component {
  public:
    eng::Ref<eng::Text> CoinsText;
    eng::Ref<eng::Text> GemsText;
    eng::Ref<XPBarView> XPBar;

    void Refresh();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    eng::Subscriptions subscriptions_;
};

}  // namespace game
