/*
 * Plays the game's sounds through two audio sources: one for effects, which are fired as
 * one-shots, and one for a single looping music track. Awake claims the singleton, fills empty
 * clip fields from the catalogue and makes whichever source is missing; Start then loads the
 * player's stored volumes. The named Play methods are thin wrappers that pass a clip field to
 * PlaySFX or PlayMusic, and both ignore a missing clip or source. Volume and the on/off switches
 * are separate settings, joined in ApplyVolumes.
 */
#include "game/services/SoundManager.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "game/art/SoundCatalogue.h"

namespace game {

SoundManager* SoundManager::Instance() {
    return eng::Singleton<SoundManager>::Instance();
}

void SoundManager::Awake() {
    // When the claim fails, because another manager holds the place, this one stops here without
    // clips or sources of its own.
    if (!eng::Singleton<SoundManager>::Claim(this, true)) return;
    FillFromCatalogue();
    // The stored music volume is the player's setting: it is read on the first frame and never
    // overwritten here, so it survives a restart.
    if (!sfxAudioSource) {
        auto* source = gameObject().AddComponent<eng::AudioSource>();
        // The source is added before it has a clip, and it should sound only when a Play method
        // asks for it.
        source->setPlayOnAwake(false);
        sfxAudioSource = source;
    }
    if (!musicAudioSource) {
        auto* source = gameObject().AddComponent<eng::AudioSource>();
        source->setPlayOnAwake(false);
        source->setLoop(true);
        musicAudioSource = source;
    }
    // Gives the sources the volumes held in the fields for now; Start replaces them with the
    // stored ones.
    ApplyVolumes();
}

void SoundManager::Start() {
    LoadVolumeSettings();
}

void SoundManager::OnDestroy() {
    eng::Singleton<SoundManager>::Release(this);
}

// Pushes the current fields to whichever sources exist, so it can be called at any time. Switching
// a channel off mutes it and leaves its volume alone, so switching it on again brings back the
// same level.
void SoundManager::ApplyVolumes() {
    if (auto* sfx = sfxAudioSource.Get()) {
        sfx->setVolume(sfxVolume);
        sfx->setMute(!sfxEnabled_);
    }
    if (auto* music = musicAudioSource.Get()) {
        music->setVolume(musicVolume);
        music->setMute(!musicEnabled_);
    }
}

void SoundManager::SetMusicEnabled(bool enabled) {
    // Held in memory only: unlike the volumes, this switch is not written to the preferences here.
    musicEnabled_ = enabled;
    ApplyVolumes();
}

void SoundManager::SetSFXEnabled(bool enabled) {
    sfxEnabled_ = enabled;
    ApplyVolumes();
}

void SoundManager::LoadVolumeSettings() {
    auto& store = eng::PreferencesStore::Get();
    // Stored values are clamped as well, so an out-of-range number in the preferences cannot reach
    // the source: 1.7 is read as 1.0. A key that was never saved yields the default.
    sfxVolume = std::clamp(store.GetFloat(kSfxVolumeKey, kDefaultSfxVolume), 0.0f, 1.0f);
    musicVolume = std::clamp(store.GetFloat(kMusicVolumeKey, kDefaultMusicVolume), 0.0f, 1.0f);
    ApplyVolumes();
}

// Clamps, applies and stores in one step. The value is saved even when there is no source yet, and
// a later ApplyVolumes picks it up from the field.
void SoundManager::SetSFXVolume(float volume) {
    sfxVolume = std::clamp(volume, 0.0f, 1.0f);
    if (auto* sfx = sfxAudioSource.Get()) sfx->setVolume(sfxVolume);
    eng::PreferencesStore::Get().SetFloat(kSfxVolumeKey, sfxVolume);
}

void SoundManager::SetMusicVolume(float volume) {
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (auto* music = musicAudioSource.Get()) music->setVolume(musicVolume);
    eng::PreferencesStore::Get().SetFloat(kMusicVolumeKey, musicVolume);
}

// --- general -----------------------------------------------------------------------------

void SoundManager::PlaySFX(const eng::AudioClipPtr& clip) {
    PlaySFX(clip, 1.0f);
}

void SoundManager::PlaySFX(const eng::AudioClipPtr& clip, float volumeScale) {
    auto* sfx = sfxAudioSource.Get();
    if (!clip || !sfx) return;
    // One-shots do not replace the source's clip, so effects can overlap. The scale multiplies the
    // source's own volume: 0.5 on a source at 0.8 plays at 0.4.
    sfx->PlayOneShot(clip, volumeScale);
}

// Music has a single source, so a new track takes the place of the current one. An empty clip
// returns early and leaves the current track playing.
void SoundManager::PlayMusic(const eng::AudioClipPtr& clip) {
    auto* music = musicAudioSource.Get();
    if (!clip || !music) return;
    music->setClip(clip);
    // Set again here because a source assigned from outside skips the setup in Awake and may not
    // loop.
    music->setLoop(true);
    music->Play();
}

// The background, waiting and water tracks share the music source, so starting one ends the other.
void SoundManager::PlayBackgroundMusic() {
    PlayMusic(backgroundMusic);
}
void SoundManager::PlayWaitingMusic() {
    PlayMusic(waitingMusic);
}
void SoundManager::PlayWaterBackgroundSound() {
    PlayMusic(waterBackgroundSound);
}

// Stopping, pausing and resuming act on the music source alone; effects already sounding carry on.
void SoundManager::StopMusic() {
    if (auto* music = musicAudioSource.Get()) music->Stop();
}
void SoundManager::PauseMusic() {
    if (auto* music = musicAudioSource.Get()) music->Pause();
}
void SoundManager::ResumeMusic() {
    if (auto* music = musicAudioSource.Get()) music->Resume();
}

// --- named sounds ------------------------------------------------------------------------

void SoundManager::PlayFillUpTrophy() {
    if (fillUpTrophy.empty()) return;
    const int last = static_cast<int>(fillUpTrophy.size()) - 1;
    // The list can be changed between calls, so the counter is brought back into range before it
    // is used as an index.
    fillUpCount_ = std::clamp(fillUpCount_, 0, last);
    PlaySFX(fillUpTrophy[static_cast<size_t>(fillUpCount_)]);
    fillUpCount_ = std::min(fillUpCount_ + 1, last);
}

// Letting go fires two effects together, the release itself and a second clip layered over it.
void SoundManager::PlayOnReleaseDrag() {
    PlaySFX(onReleaseDrag);
    PlaySFX(barcoSurcando);
}

void SoundManager::PlayButtonClick() {
    PlaySFX(buttonClickSound);
}
void SoundManager::PlayGetReward() {
    PlaySFX(getReward);
}
void SoundManager::PlayUpagrade() {
    PlaySFX(upgrade);
}
void SoundManager::PlayBattleButton() {
    PlaySFX(battleButton);
}
void SoundManager::PlayOnGroundHit() {
    PlaySFX(onGroundHit);
}
void SoundManager::PlayOnGenericHit() {
    PlaySFX(onGenericHit);
}
void SoundManager::PlayOnInitFalling() {
    PlaySFX(onInitFalling);
}
void SoundManager::PlayOnHit() {
    PlaySFX(onHit);
}
void SoundManager::PlayOnDie() {
    PlaySFX(onDie);
}
void SoundManager::PlayOnStartDrag() {
    PlaySFX(onStartDrag);
}
void SoundManager::PlayOnShootArrow() {
    PlaySFX(onShootArrow);
}
void SoundManager::PlayOnShootCannon() {
    PlaySFX(onShootCannon);
}
void SoundManager::PlayOnShootPulse() {
    PlaySFX(onShootPulse);
}
void SoundManager::PlayOnExplodeBomb() {
    PlaySFX(onExplodeBomb);
}
void SoundManager::PlayOnDropBomb() {
    PlaySFX(onDropBomb);
}
void SoundManager::PlayChooseCard() {
    PlaySFX(chooseCard);
}
void SoundManager::PlayCardShowUp() {
    PlaySFX(cardShowUp);
}
void SoundManager::PlayInitRound() {
    PlaySFX(initRound);
}
void SoundManager::PlayUnitSpawn() {
    PlaySFX(unitSpawn);
}
void SoundManager::PlayUnitUpgrade() {
    PlaySFX(unitUpgrade);
}
void SoundManager::PlayDropDebrish() {
    PlaySFX(dropDebrish);
}
void SoundManager::PlayStartEndRoundVictory() {
    PlaySFX(startEndRoundVictory);
}
void SoundManager::PlayStartEndRoundLose() {
    PlaySFX(startEndRoundLose);
}
void SoundManager::PlayPopMarcador() {
    PlaySFX(popMarcador);
}
void SoundManager::PlayStartEndGameVictory() {
    PlaySFX(startEndGameVictory);
}
void SoundManager::PlayStartEndGameLose() {
    PlaySFX(startEndGameLose);
}

// Maps catalogue names to clip fields through pointers to members, so one loop can fill them and
// another can prepare them. A new single clip needs a row here, with the name the catalogue uses;
// without one it is neither filled nor prepared. The trophy clips are a list and are handled
// apart.
void SoundManager::FillFromCatalogue() {
    using Clip = eng::AudioClipPtr SoundManager::*;
    static const std::pair<const char*, Clip> kClips[] = {
        {"buttonClickSound", &SoundManager::buttonClickSound},
        {"backgroundMusic", &SoundManager::backgroundMusic},
        {"getReward", &SoundManager::getReward},
        {"upgrade", &SoundManager::upgrade},
        {"battleButton", &SoundManager::battleButton},
        {"waitingMusic", &SoundManager::waitingMusic},
        {"waterBackgroundSound", &SoundManager::waterBackgroundSound},
        {"onInitFalling", &SoundManager::onInitFalling},
        {"onGroundHit", &SoundManager::onGroundHit},
        {"onGenericHit", &SoundManager::onGenericHit},
        {"onHit", &SoundManager::onHit},
        {"onDie", &SoundManager::onDie},
        {"onStartDrag", &SoundManager::onStartDrag},
        {"onReleaseDrag", &SoundManager::onReleaseDrag},
        {"barcoSurcando", &SoundManager::barcoSurcando},
        {"onShootArrow", &SoundManager::onShootArrow},
        {"onShootCannon", &SoundManager::onShootCannon},
        {"onShootPulse", &SoundManager::onShootPulse},
        {"onExplodeBomb", &SoundManager::onExplodeBomb},
        {"onDropBomb", &SoundManager::onDropBomb},
        {"initRound", &SoundManager::initRound},
        {"cardShowUp", &SoundManager::cardShowUp},
        {"chooseCard", &SoundManager::chooseCard},
        {"unitSpawn", &SoundManager::unitSpawn},
        {"unitUpgrade", &SoundManager::unitUpgrade},
        {"dropDebrish", &SoundManager::dropDebrish},
        {"startEndRoundVictory", &SoundManager::startEndRoundVictory},
        {"startEndRoundLose", &SoundManager::startEndRoundLose},
        {"popMarcador", &SoundManager::popMarcador},
        {"startEndGameVictory", &SoundManager::startEndGameVictory},
        {"startEndGameLose", &SoundManager::startEndGameLose},
    };
    const art::SoundCatalogue& catalogue = art::SoundCatalogue::Instance();
    // Clips set on the object (authored or by a test) win over the catalogue's.
    for (const auto& [name, member] : kClips) {
        if (!(this->*member)) this->*member = catalogue.Get(name);
    }
    // Filled as a whole or not at all: a list that already has one clip gets none from the
    // catalogue.
    if (fillUpTrophy.empty()) fillUpTrophy = catalogue.FillUpTrophy();
    // Heard sounds are made ahead in the background (where the build can), the menu's music
    // first, so no frame waits for one and none starts late. Silent runs make nothing.
    if (eng::AudioMixer::output() != eng::AudioOutput::Device) return;
    // Asked for ahead of the loop to put it at the front. The loop meets the same clip again, so
    // Prepare is called on it twice.
    if (backgroundMusic) backgroundMusic->Prepare();
    for (const auto& [name, member] : kClips) {
        // A field may still be empty after the filling above, so each clip is checked before it is
        // prepared.
        if (const auto& clip = this->*member) clip->Prepare();
    }
    for (const auto& clip : fillUpTrophy) {
        if (clip) clip->Prepare();
    }
}

}  // namespace game
