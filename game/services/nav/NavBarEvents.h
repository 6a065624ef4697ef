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
};

// The screen rule: the visibility a screen of tab `mine` takes for a change, or -1 when the
// change does not concern it.
inline int TabScreenRule(ScrollMenuType mine, ScrollMenuType from, ScrollMenuType to) {
    if (to == mine) return 1;
    if (from == mine) return 0;
    return -1;
}

}  // namespace game
