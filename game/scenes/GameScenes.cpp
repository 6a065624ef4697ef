#include "game/scenes/GameScenes.h"

#include "engine/core/Scene.h"

void RegisterGameScenes() {
    // Scene builders register here in build-index order.
}

std::string DefaultSceneName() {
    return eng::SceneManager::SceneCount() > 0 ? eng::SceneManager::NameAt(0) : std::string();
}
