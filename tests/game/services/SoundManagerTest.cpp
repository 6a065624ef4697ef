// The sound manager: named sounds onto their clips, silence when something is missing, the
// escalating fill-up sound, and the two stored volumes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "game/art/SoundCatalogue.h"
#include "game/services/SoundManager.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::SoundManager;
namespace art = game::art;

// The name is what matters, because the mixer counts plays by it. The sound itself is 4410 equal
// samples.
eng::AudioClipPtr Clip(const std::string& name) {
    return std::make_shared<eng::AudioClip>(name, std::vector<float>(4410, 0.1f));
}

// Make must run before a test touches a source or a volume, because the manager needs its first
// frame to read the stored settings.
class SoundManagerTest : public ::testing::Test {
  protected:
    test::TestRuntime runtime;
    SoundManager* Make() {
        auto* sound = eng::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        runtime.Step();  // first frame: the stored volumes are read
        // The history is shared through static calls, so it is emptied here and the counts in a
        // test start from zero.
        eng::AudioMixer::ClearHistory();
        return sound;
    }
};

TEST_F(SoundManagerTest, NamedSoundsPlayTheirClipsAndMissingOnesAreSilent) {
    SoundManager* sound = Make();
    sound->onHit = Clip("hit");
    sound->onReleaseDrag = Clip("release");
    sound->barcoSurcando = Clip("wake");
    sound->onDie = nullptr;
    // Three calls leave three entries although PlayOnDie has no clip and adds none: the
    // barcoSurcando clip is played along with one of the other two sounds.
    sound->PlayOnHit();
    sound->PlayOnReleaseDrag();
    sound->PlayOnDie();
    EXPECT_EQ(eng::AudioMixer::PlayCount("hit"), 1);
    EXPECT_EQ(eng::AudioMixer::PlayCount("release"), 1);
    EXPECT_EQ(eng::AudioMixer::PlayCount("wake"), 1);
    EXPECT_EQ(eng::AudioMixer::history().size(), 3u);

    // Without the effects source every one-shot is silent, never an error.
    sound->sfxAudioSource.Reset();
    sound->PlayOnHit();
    sound->PlaySFX(Clip("loose"), 0.5f);
    EXPECT_EQ(eng::AudioMixer::history().size(), 3u);
}

TEST_F(SoundManagerTest, EveryNamedSoundPlaysItsCatalogueClip) {
    SoundManager* sound = Make();
    using Op = void (SoundManager::*)();
    // Pairs a catalogue name with the method that should play it. No clip is assigned in this
    // test, so the ones heard are those the manager has by itself. A new named sound needs a line
    // here to be covered.
    const std::pair<const char*, Op> ops[] = {
        {"buttonClickSound", &SoundManager::PlayButtonClick},
        {"getReward", &SoundManager::PlayGetReward},
        {"upgrade", &SoundManager::PlayUpagrade},
        {"battleButton", &SoundManager::PlayBattleButton},
        {"onGroundHit", &SoundManager::PlayOnGroundHit},
        {"onGenericHit", &SoundManager::PlayOnGenericHit},
        {"onInitFalling", &SoundManager::PlayOnInitFalling},
        {"onHit", &SoundManager::PlayOnHit},
        {"onDie", &SoundManager::PlayOnDie},
        {"onStartDrag", &SoundManager::PlayOnStartDrag},
        {"onShootArrow", &SoundManager::PlayOnShootArrow},
        {"onShootCannon", &SoundManager::PlayOnShootCannon},
        {"onShootPulse", &SoundManager::PlayOnShootPulse},
        {"onExplodeBomb", &SoundManager::PlayOnExplodeBomb},
        {"onDropBomb", &SoundManager::PlayOnDropBomb},
        {"chooseCard", &SoundManager::PlayChooseCard},
        {"cardShowUp", &SoundManager::PlayCardShowUp},
        {"initRound", &SoundManager::PlayInitRound},
        {"unitSpawn", &SoundManager::PlayUnitSpawn},
        {"unitUpgrade", &SoundManager::PlayUnitUpgrade},
        {"dropDebrish", &SoundManager::PlayDropDebrish},
        {"startEndRoundVictory", &SoundManager::PlayStartEndRoundVictory},
        {"startEndRoundLose", &SoundManager::PlayStartEndRoundLose},
        {"popMarcador", &SoundManager::PlayPopMarcador},
        {"startEndGameVictory", &SoundManager::PlayStartEndGameVictory},
        {"startEndGameLose", &SoundManager::PlayStartEndGameLose},
    };
    for (const auto& [clip, op] : ops) {
        // Stops the test if the catalogue lacks the clip, since the next line reads the name
        // through that pointer.
        ASSERT_NE(art::SoundCatalogue::Instance().Get(clip), nullptr) << clip;
        const std::string name = art::SoundCatalogue::Instance().Get(clip)->name();
        // The history is not cleared inside the loop, so the check is for one more play than
        // before. That also holds if two entries share a clip name.
        const int before = eng::AudioMixer::PlayCount(name);
        (sound->*op)();
        EXPECT_EQ(eng::AudioMixer::PlayCount(name), before + 1) << clip;
    }
    sound->PlayBackgroundMusic();
    // Music is checked by the clip set on its source, not by a play count as the one-shots are.
    EXPECT_EQ(sound->musicAudioSource->clip(),
              art::SoundCatalogue::Instance().Get("backgroundMusic"));
    EXPECT_FALSE(sound->fillUpTrophy.empty());
}

TEST_F(SoundManagerTest, MusicLoopsOnTheMusicSource) {
    SoundManager* sound = Make();
    sound->waterBackgroundSound = Clip("water");
    sound->PlayWaterBackgroundSound();
    eng::AudioSource* music = sound->musicAudioSource.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(music->clip()->name(), "water");
    // Pausing and stopping both end isPlaying; the difference tested is that ResumeMusic brings a
    // paused track back.
    sound->PauseMusic();
    EXPECT_FALSE(music->isPlaying());
    sound->ResumeMusic();
    EXPECT_TRUE(music->isPlaying());
    sound->StopMusic();
    EXPECT_FALSE(music->isPlaying());
    sound->waitingMusic = nullptr;
    // The source was stopped above, so if it were playing now, this call would have started it.
    sound->PlayWaitingMusic();  // no clip: nothing starts
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundManagerTest, FillUpEscalatesAndThenRepeatsTheLastStep) {
    SoundManager* sound = Make();
    sound->fillUpTrophy = {Clip("step0"), Clip("step1"), Clip("step2")};
    // The calls play step0, step1, step2, step2, step2. The counter stops at 2, the last index,
    // which gives three plays of step2 and keeps later calls inside the list.
    for (int i = 0; i < 5; ++i) sound->PlayFillUpTrophy();
    EXPECT_EQ(eng::AudioMixer::PlayCount("step0"), 1);
    EXPECT_EQ(eng::AudioMixer::PlayCount("step1"), 1);
    EXPECT_EQ(eng::AudioMixer::PlayCount("step2"), 3);
    EXPECT_EQ(sound->FillUpCount(), 2);
    sound->fillUpTrophy.clear();
    // The counter still stands at 2 while the list has no entries, so the list must be checked
    // before it is indexed. The history stays at the five earlier plays.
    sound->PlayFillUpTrophy();  // an empty list is silent
    EXPECT_EQ(eng::AudioMixer::history().size(), 5u);
}

TEST_F(SoundManagerTest, VolumesAreClampedStoredAndAppliedToTheSources) {
    SoundManager* sound = Make();
    // Volumes are held to 0..1, so 1.7 becomes 1 and -0.2 becomes 0. The getter, the source and
    // the store must all show the clamped value.
    sound->SetMusicVolume(1.7f);
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 1.0f);
    sound->SetSFXVolume(-0.2f);
    EXPECT_FLOAT_EQ(sound->GetSFXVolume(), 0.0f);
    EXPECT_FLOAT_EQ(sound->sfxAudioSource->volume(), 0.0f);
    EXPECT_FLOAT_EQ(sound->musicAudioSource->volume(), 1.0f);
    // The fallback of -1 lies outside the clamped range, so a key that was not written cannot pass
    // for a stored volume.
    EXPECT_FLOAT_EQ(eng::PreferencesStore::Get().GetFloat("MusicVolume", -1), 1.0f);
    EXPECT_FLOAT_EQ(eng::PreferencesStore::Get().GetFloat("SFXVolume", -1), 0.0f);
}

TEST_F(SoundManagerTest, TheMusicVolumeSurvivesARestartAndDefaultsOnlyWhenNeverSet) {
    SoundManager* first = Make();
    EXPECT_FLOAT_EQ(first->GetMusicVolume(), 0.15f);
    EXPECT_FLOAT_EQ(first->GetSFXVolume(), 1.0f);
    EXPECT_FALSE(eng::PreferencesStore::Get().HasKey("MusicVolume"));  // nothing written by itself
    // 0 is the telling value here: if the manager took a stored 0 for "not set", the music would
    // come back at the default 0.15.
    first->SetMusicVolume(0.0f);  // the player switched the music off
    // The first manager has to be gone before the second is made, because a second one removes
    // itself while the first exists. The runtime stays the same, so the store carries the volume
    // across.
    eng::World::DestroyImmediate(&first->gameObject());

    SoundManager* second = Make();
    EXPECT_FLOAT_EQ(second->GetMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(second->musicAudioSource->volume(), 0.0f);
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItself) {
    SoundManager* first = Make();
    // Held in a Ref rather than a plain pointer, because the object is expected to be destroyed:
    // the Ref then tests false, where a raw pointer would dangle.
    eng::Ref<SoundManager> second =
        eng::GameObject::Create("Another")->AddComponent<SoundManager>();
    runtime.Step();
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_FALSE(second);
}

}  // namespace
