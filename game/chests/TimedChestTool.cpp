/*
 * Passes two control actions on: LootChest asks the ChestsTimerManager for a new chest, and
 * ReloadScene loads the active scene again by its name.
 */
#include "game/chests/TimedChestTool.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/chests/ChestsTimerManager.h"

namespace game {

bool TimedChestTool::LootChest() {
    ChestsTimerManager* manager = ChestsTimerManager::Instance();
    if (!manager) {
        eng::Log::Warning("TimedChestTool: no ChestsTimerManager");
        return false;
    }
    return manager->CollectNewChest();
}

void TimedChestTool::ReloadScene() {
    eng::SceneManager::LoadScene(eng::SceneManager::ActiveSceneName());
}

}  // namespace game
