#pragma once
// A component for binding to controls (debug buttons, tools): collects a chest into the slots, or
// reloads the scene.
#include "engine/core/Component.h"

namespace game {

class TimedChestTool : public eng::Component {
  public:
    // Returns whether a slot took the chest.
    bool LootChest();
    void ReloadScene();
};

}  // namespace game
