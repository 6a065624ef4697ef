#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SampleScene.h"
#include "game/scenes/SearchingScene.h"
#include "game/scenes/StartupScenes.h"

void RegisterGameScenes() {
    // Build-index order: the loading screen first, then the menu (index 1), the opponent search
    // and the battle.
    eng::SceneManager::Register(game::kLoadingSceneName, game::BuildLoadingScene);
    eng::SceneManager::Register("ExampleMenuScene", game::BuildMenuScene);
    eng::SceneManager::Register("SearchingForOponent", game::BuildSearchingScene);
    eng::SceneManager::Register("SampleScene", game::BuildSampleScene);  // the battle
    eng::SceneManager::Register("Gallery", game::BuildGalleryScene);     // the art kit
}

std::string DefaultSceneName() {
    return eng::SceneManager::SceneCount() > 0 ? eng::SceneManager::NameAt(0) : std::string();
}
