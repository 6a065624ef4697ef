/*
 * Keeps the menu's current tab and its lock and dot sets, and tells listeners about changes
 * through the static NavBarEvents. State is updated before each event is raised, so a handler that
 * reads the manager already sees the new values. InitMenu announces the first tab as coming from
 * None; OpenMenu announces later moves from the tab held until then.
 */
#include "game/services/nav/NavBarManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/services/SoundManager.h"

namespace game {

std::string ScrollMenuTypeName(ScrollMenuType type) {
    switch (type) {
        case ScrollMenuType::None:
            return "None";
        case ScrollMenuType::Shop:
            return "Shop";
        case ScrollMenuType::Deck:
            return "Deck";
        case ScrollMenuType::MainMenu:
            return "MainMenu";
        case ScrollMenuType::Leaderboard:
            return "Leaderboard";
        case ScrollMenuType::ComingSoon:
            return "ComingSoon";
        case ScrollMenuType::Settings:
            return "Settings";
    }
    // A value outside the enumeration comes back as its number, so 9 gives "9".
    return std::to_string(static_cast<int>(type));
}

NavBarManager* NavBarManager::Instance() {
    return eng::Singleton<NavBarManager>::Instance();
}

void NavBarManager::Awake() {
    eng::Singleton<NavBarManager>::Claim(this, transform().parent() == nullptr);
}

void NavBarManager::OnDestroy() {
    eng::Singleton<NavBarManager>::Release(this);
}

void NavBarManager::InitMenu() {
    const ScrollMenuType target =
        NextInitialIndex != ScrollMenuType::None ? NextInitialIndex : InitialIndex;
    // Cleared before the event, so an override set by a listener survives for the next InitMenu.
    NextInitialIndex = ScrollMenuType::None;
    CurrentMenuType = target;
    NavBarEvents::OnScrollFromTo.Invoke(ScrollMenuType::None, target);
}

void NavBarManager::OpenMenu(ScrollMenuType type) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    // Saved before the overwrite, since listeners need both ends: moving from Shop to Deck makes
    // TabScreenRule give 0 for Shop, 1 for Deck and -1 for the others.
    const ScrollMenuType previous = CurrentMenuType;
    CurrentMenuType = type;
    NavBarEvents::OnScrollFromTo.Invoke(previous, type);
}

void NavBarManager::SetLocked(ScrollMenuType type, bool locked) {
    if (locked)
        LockedButtons.insert(type);
    else
        LockedButtons.erase(type);
    // Raised even when the set did not change, so locking a tab twice announces twice.
    NavBarEvents::OnNavBarStatus.Invoke();
}

void NavBarManager::SetNotification(ScrollMenuType type, bool enable) {
    if (enable)
        NotifiedButtons.insert(type);
    else
        NotifiedButtons.erase(type);
    NavBarEvents::OnNavBarStatus.Invoke();
}

}  // namespace game
