#pragma once
// What changed in the timed chest slots, for the slot views; the argument is the slot index.
#include "engine/core/Event.h"

namespace game {

class ChestsTimerEvents {
  public:
    static inline eng::Event<int> OnChestLoot;        // a chest was put into the slot
    static inline eng::Event<int> OnChestTimerStart;  // the slot began unlocking
    static inline eng::Event<int> OnChestInfo;        // the player asked for the slot's details
};

}  // namespace game
