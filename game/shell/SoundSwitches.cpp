/*
 * Copies the stored music and effects preferences into the sound manager at startup and on either
 * change event.
 */
#include "game/shell/SoundSwitches.h"

#include "engine/core/World.h"
#include "game/services/SoundManager.h"
#include "game/wallet/DataManager.h"

namespace game {

void SoundSwitches::Apply() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    sound->SetMusicEnabled(DataManager::EnableMusic().Value());
    sound->SetSFXEnabled(DataManager::EnableSFX().Value());
}

void SoundSwitches::Awake() {
    // Only the instance that wins the claim subscribes, so a duplicate does not answer each change
    // again.
    if (!eng::Singleton<SoundSwitches>::Claim(this)) return;
    subscriptions_.Add(DataManager::OnEnableMusicChanged, [] { Apply(); });
    subscriptions_.Add(DataManager::OnEnableSFXChanged, [] { Apply(); });
    Apply();
}

void SoundSwitches::Start() {
    // Repeats the copy for a sound manager that did not exist yet during Awake.
    Apply();
}

void SoundSwitches::OnDestroy() {
    subscriptions_.Clear();
    eng::Singleton<SoundSwitches>::Release(this);
}

}  // namespace game
