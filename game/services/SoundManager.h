#pragma once
// The single owner of the game's audio: one source for one-shot effects, one looping source for
// music, the catalogue of named clips and the two stored volumes. Every play operation is silent
// when its clip or source is missing.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
}

namespace game {

class SoundManager : public eng::Component {
  public:
    // --- clips (empty ones are filled from the game's clip catalogue at creation) ---------
    eng::AudioClipPtr buttonClickSound, backgroundMusic, getReward, upgrade;
    std::vector<eng::AudioClipPtr> fillUpTrophy;  // escalating steps while a bar fills
    eng::AudioClipPtr battleButton, waitingMusic, waterBackgroundSound;
    eng::AudioClipPtr onInitFalling, onGroundHit, onGenericHit, onHit, onDie;
    eng::AudioClipPtr onStartDrag, onReleaseDrag, barcoSurcando;
    eng::AudioClipPtr onShootArrow, onShootCannon, onShootPulse, onExplodeBomb, onDropBomb;
    eng::AudioClipPtr initRound, cardShowUp, chooseCard, unitSpawn, unitUpgrade, dropDebrish;
    eng::AudioClipPtr startEndRoundVictory, startEndRoundLose, popMarcador;
    eng::AudioClipPtr startEndGameVictory, startEndGameLose;

    eng::Ref<eng::AudioSource> sfxAudioSource;
    eng::Ref<eng::AudioSource> musicAudioSource;
    float sfxVolume = 1.0f;
    float musicVolume = 0.15f;

    static constexpr const char* kSfxVolumeKey = "SFXVolume";
    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr float kDefaultSfxVolume = 1.0f;
    static constexpr float kDefaultMusicVolume = 0.15f;

    static SoundManager* Instance();

    // --- named sounds (one-shots on the effects source) -----------------------------------
    void PlayButtonClick();
    void PlayGetReward();
    void PlayUpagrade();
    void PlayFillUpTrophy();
    void PlayBattleButton();
    void PlayOnGroundHit();
    void PlayOnGenericHit();
    void PlayOnInitFalling();
    void PlayOnHit();
    void PlayOnDie();
    void PlayOnStartDrag();
    void PlayOnReleaseDrag();  // the release and the ship's wake together
    void PlayOnShootArrow();
    void PlayOnShootCannon();
    void PlayOnShootPulse();
    void PlayOnExplodeBomb();
    void PlayOnDropBomb();
    void PlayChooseCard();
    void PlayCardShowUp();
    void PlayInitRound();
    void PlayUnitSpawn();
    void PlayUnitUpgrade();
    void PlayDropDebrish();
    void PlayStartEndRoundVictory();
    void PlayStartEndRoundLose();
    void PlayPopMarcador();
    void PlayStartEndGameVictory();
    void PlayStartEndGameLose();

    // --- general --------------------------------------------------------------------------
    void PlaySFX(const eng::AudioClipPtr& clip);
    void PlaySFX(const eng::AudioClipPtr& clip, float volumeScale);
    void PlayMusic(const eng::AudioClipPtr& clip);  // loops on the music source
    void PlayBackgroundMusic();
    void PlayWaitingMusic();
    void PlayWaterBackgroundSound();
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    // Clamped to [0, 1], applied to the source and stored.
    void SetSFXVolume(float volume);
    void SetMusicVolume(float volume);
    float GetSFXVolume() const { return sfxVolume; }
    float GetMusicVolume() const { return musicVolume; }
    // Reads both stored volumes (defaults 1 and 0.15) and applies them.
    void LoadVolumeSettings();
    // The player's music and effects switches: a switched-off source stays silent whatever its
    // volume (a switch labelled Music must stop the music).
    void SetMusicEnabled(bool enabled);
    void SetSFXEnabled(bool enabled);
    bool IsMusicEnabled() const { return musicEnabled_; }
    bool IsSFXEnabled() const { return sfxEnabled_; }

    int FillUpCount() const { return fillUpCount_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void FillFromCatalogue();
    void ApplyVolumes();
    int fillUpCount_ = 0;
    bool musicEnabled_ = true;
    bool sfxEnabled_ = true;
};

}  // namespace game
