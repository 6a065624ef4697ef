#pragma once
// Holds the menu's current tab, the locked tabs and the tabs showing a notification dot, and
// announces every change through NavBarEvents. One instance; it survives scene loads when it is
// at the scene root.
#include <set>

#include "engine/core/Component.h"
#include "game/services/nav/NavBarEvents.h"

namespace game {

class NavBarManager : public eng::Component {
  public:
    ScrollMenuType InitialIndex = ScrollMenuType::MainMenu;
    ScrollMenuType NextInitialIndex = ScrollMenuType::None;  // None: no override
    ScrollMenuType CurrentMenuType = ScrollMenuType::None;
    std::set<ScrollMenuType> LockedButtons;
    std::set<ScrollMenuType> NotifiedButtons;

    static NavBarManager* Instance();

    // Opens the initial tab (NextInitialIndex once, when set): raises OnScrollFromTo(None, tab).
    void InitMenu();
    void OpenMenu(ScrollMenuType type);
    void SetLocked(ScrollMenuType type, bool locked);
    void SetNotification(ScrollMenuType type, bool enable);
    bool IsLocked(ScrollMenuType type) const { return LockedButtons.count(type) > 0; }
    bool IsNotified(ScrollMenuType type) const { return NotifiedButtons.count(type) > 0; }

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
