/*
 * Switches music and effects on and off through the volumes in the preferences store. The two
 * flags are a copy for the images, reloaded whenever the popup is enabled. A toggle flips its
 * flag, stores and flushes the volume, redraws, and then has the sound manager reload.
 */
#include "game/shell/SettingsPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "game/services/SoundManager.h"

namespace game {

SettingsPopup* SettingsPopup::Instance() {
    return eng::Singleton<SettingsPopup>::Instance();
}

void SettingsPopup::Awake() {
    // An instance whose claim fails stops here, so it is not hidden by the next line.
    if (!eng::Singleton<SettingsPopup>::Claim(this)) return;
    gameObject().SetActive(false);
}

void SettingsPopup::OnEnable() {
    // However it was opened (its own Show, the spawner, a test), it shows the stored states.
    LoadStates();
    UpdateImages();
}

void SettingsPopup::Start() {
    // The handlers look the popup up again at each click, so one that comes after it is gone does
    // nothing.
    eng::Ref<SettingsPopup> self(this);
    if (eng::Button* b = musicButton.Get())
        musicToken_ = b->onClick.Add([self] {
            if (SettingsPopup* p = self.Get()) p->ToggleMusic();
        });
    if (eng::Button* b = fxButton.Get())
        fxToken_ = b->onClick.Add([self] {
            if (SettingsPopup* p = self.Get()) p->ToggleFX();
        });
    if (eng::Button* b = closeButton.Get())
        closeToken_ = b->onClick.Add([self] {
            if (SettingsPopup* p = self.Get()) p->Hide();
        });
    // Tells OnDestroy that the tokens came from Add. A popup destroyed before Start still has them
    // at 0, and they must not be passed to Remove.
    wired_ = true;
    LoadStates();
    UpdateImages();
}

void SettingsPopup::OnDestroy() {
    if (wired_) {
        if (eng::Button* b = musicButton.Get()) b->onClick.Remove(musicToken_);
        if (eng::Button* b = fxButton.Get()) b->onClick.Remove(fxToken_);
        if (eng::Button* b = closeButton.Get()) b->onClick.Remove(closeToken_);
    }
    eng::Singleton<SettingsPopup>::Release(this);
}

void SettingsPopup::LoadStates() {
    auto& store = eng::PreferencesStore::Get();
    // A missing key counts as the default volume. Any level above 0 is on, so a stored 0.05 shows
    // the active image.
    isMusicEnabled =
        store.GetFloat(SoundManager::kMusicVolumeKey, SoundManager::kDefaultMusicVolume) > 0;
    isFxEnabled = store.GetFloat(SoundManager::kSfxVolumeKey, SoundManager::kDefaultSfxVolume) > 0;
}

void SettingsPopup::UpdateImages() {
    if (eng::GameObject* g = musicActiveImage.Get()) g->SetActive(isMusicEnabled);
    if (eng::GameObject* g = musicInactiveImage.Get()) g->SetActive(!isMusicEnabled);
    if (eng::GameObject* g = fxActiveImage.Get()) g->SetActive(isFxEnabled);
    if (eng::GameObject* g = fxInactiveImage.Get()) g->SetActive(!isFxEnabled);
}

void SettingsPopup::Show() {
    gameObject().SetActive(true);
}

void SettingsPopup::Hide() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    gameObject().SetActive(false);
}

void SettingsPopup::Refresh() {
    // Redraws from the flags alone; a volume stored elsewhere shows only after LoadStates runs.
    UpdateImages();
}

bool SettingsPopup::IsShown() const {
    return gameObject().activeInHierarchy();
}

void SettingsPopup::ToggleMusic() {
    isMusicEnabled = !isMusicEnabled;
    auto& store = eng::PreferencesStore::Get();
    // Off and on again does not bring back an earlier level: a stored 0.4 becomes 0, then 0.15.
    store.SetFloat(SoundManager::kMusicVolumeKey, isMusicEnabled ? kMusicOnVolume : 0.0f);
    store.Flush();
    UpdateImages();
    SoundManager* sound = SoundManager::Instance();
    // The reload has to follow the store write, or the manager would read the old volume.
    if (sound) sound->LoadVolumeSettings();
    if (sound) sound->PlayButtonClick();
}

void SettingsPopup::ToggleFX() {
    isFxEnabled = !isFxEnabled;
    auto& store = eng::PreferencesStore::Get();
    store.SetFloat(SoundManager::kSfxVolumeKey, isFxEnabled ? kFxOnVolume : 0.0f);
    store.Flush();
    UpdateImages();
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->LoadVolumeSettings();
    // Played after the reload, so the click is requested under the new effects setting.
    if (sound) sound->PlayButtonClick();
}

void GameSettingsButton::OnClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    if (SettingsPopup* popup = SettingsPopup::Instance()) popup->Show();
}

}  // namespace game
