#pragma once
// The menu's tab events. Tab screens follow one rule (TabScreenRule): visible when `to` is their
// tab, hidden when `from` is, other changes ignored.
#include "engine/core/Event.h"
#include "game/services/nav/ScrollMenuType.h"

namespace game {

struct NavBarEvents {
    // The current tab changed (from None at the menu's start).
    static inline eng::Event<ScrollMenuType, ScrollMenuType> OnScrollFromTo;
    // Locks or notification dots changed.
    static inline eng::Event<> OnNavBarStatus;
    // A tab's page comes into view while the pages move (a finger drags them, or they slide past
    // on the way to another tab): its screen is drawn without its tab being current. A screen
    // that fills its content only when its tab opens fills it here too.
    static inline eng::Event<ScrollMenuType> OnPagePeek;
};

// The screen rule: the visibility a screen of tab `mine` takes for a change, or -1 when the
// change does not concern it.
inline int TabScreenRule(ScrollMenuType mine, ScrollMenuType from, ScrollMenuType to) {
    if (to == mine) return 1;
    if (from == mine) return 0;
    return -1;
}

}  // namespace game
