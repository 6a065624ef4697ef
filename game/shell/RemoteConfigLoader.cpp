/*
 * Creates the loader on first demand and registers it as the singleton in Awake.
 */
#include "game/shell/RemoteConfigLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

RemoteConfigLoader* RemoteConfigLoader::Instance() {
    // A live loader is reused, so a new object is made only when none is registered.
    if (RemoteConfigLoader* live = eng::Singleton<RemoteConfigLoader>::Instance()) return live;
    return eng::GameObject::Create("RemoteConfigLoader")->AddComponent<RemoteConfigLoader>();
}

void RemoteConfigLoader::Awake() {
    eng::Singleton<RemoteConfigLoader>::Claim(this, true);
}

void RemoteConfigLoader::OnDestroy() {
    eng::Singleton<RemoteConfigLoader>::Release(this);
}

}  // namespace game
