#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/SampleScene.h"
#include "game/scenes/SearchingScene.h"

void RegisterGameScenes() {
    // Scene builders register here in build-index order.
    eng::SceneManager::Register("SampleScene", game::BuildSampleScene);  // the battle
    eng::SceneManager::Register("SearchingForOponent", game::BuildSearchingScene);
    eng::SceneManager::Register("Gallery", game::BuildGalleryScene);     // the art kit
}

std::string DefaultSceneName() {
    return eng::SceneManager::SceneCount() > 0 ? eng::SceneManager::NameAt(0) : std::string();
}
