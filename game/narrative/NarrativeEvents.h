#pragma once
// How the dialog player and the dialog screen talk: the screen shows or hides, and each step is
// handed to whoever shows the dialog.
#include "engine/core/Event.h"

namespace game {

class INarrativeStep;

struct NarrativeEvents {
    static inline eng::Event<bool> OnNarrativeView;
    static inline eng::Event<INarrativeStep*> OnStep;
};

}  // namespace game
