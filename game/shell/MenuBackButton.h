#pragma once
// The phone's back button (Escape on a desktop) on the menu: closes the topmost popup, else goes
// back to the main tab, else asks before quitting.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class UIPanel;

class MenuBackButton : public eng::Component {
  public:
    eng::Ref<UIPanel> quitPanel;  // "Leave now?"

    static MenuBackButton* Instance();
    // What one press does.
    void Press();

  protected:
    void Update() override;
};

}  // namespace game
