/*
 * Checks the synthesised game sounds by measuring their samples: loudness, length, silent endings,
 * smooth loops and rising pitch. Most tests read the shared catalogue, where a clip stays
 * synthesised once its samples have been asked for. The laziness test therefore builds a catalogue
 * of its own and uses the shared one as the reference for sample counts and contents.
 */
#include "game/art/SoundCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::art::SoundCatalogue;

int ZeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

TEST(SoundCatalogueTest, EveryClipIsThereAudibleAndInRange) {
    const SoundCatalogue& catalogue = SoundCatalogue::Instance();
    // The count is pinned: adding or removing a clip name means changing this number too.
    ASSERT_EQ(SoundCatalogue::ClipNames().size(), 31u);
    for (const std::string& name : SoundCatalogue::ClipNames()) {
        eng::AudioClipPtr clip = catalogue.Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->Peak(), 0.3f) << name;
        EXPECT_LE(clip->Peak(), 1.0f) << name;
        EXPECT_GT(clip->Rms(), 0.03f) << name << " is too quiet";
        if (SoundCatalogue::IsLoop(name)) {
            EXPECT_GE(clip->length(), 5.0f) << name;
        } else {
            EXPECT_GT(clip->length(), 0.03f) << name;
            EXPECT_LT(clip->length(), 5.0f) << name;
            // One-shots end in silence, so cutting them off never clicks.
            EXPECT_LT(std::fabs(clip->samples().back()), 0.02f) << name;
        }
    }
    EXPECT_EQ(catalogue.Get("noSuchSound"), nullptr);
}

TEST(SoundCatalogueTest, ClipsAreSynthesisedOnlyWhenTheirSamplesAreNeeded) {
    SoundCatalogue catalogue;
    for (const std::string& name : catalogue.Names()) {
        EXPECT_FALSE(catalogue.Get(name)->synthesised()) << name;
    }
    // Every clip's length is known without making it, and is that of the samples made later.
    for (const std::string& name : catalogue.Names()) {
        eng::AudioClipPtr clip = catalogue.Get(name);
        const int counted = clip->sampleCount();
        EXPECT_GT(counted, 0) << name;
        EXPECT_FALSE(clip->synthesised()) << name;
        // The samples come from the shared catalogue, because asking this clip for them would
        // synthesise it and spoil the check.
        EXPECT_EQ(static_cast<size_t>(counted),
                  SoundCatalogue::Instance().Get(name)->samples().size())
            << name;
    }
    eng::AudioClipPtr click = catalogue.Get("buttonClickSound");
    EXPECT_GT(click->length(), 0.03f);
    EXPECT_FALSE(click->synthesised());
    // The same samples whichever way they are asked for first.
    EXPECT_EQ(click->samples(), SoundCatalogue::Instance().Get("buttonClickSound")->samples());
    // Reading the samples above is what synthesised this clip; asking for its length did not, and
    // its neighbours stay untouched.
    EXPECT_TRUE(click->synthesised());
    EXPECT_FALSE(catalogue.Get("backgroundMusic")->synthesised());
}

TEST(SoundCatalogueTest, LoopsJoinWithoutAJump) {
    const SoundCatalogue& catalogue = SoundCatalogue::Instance();
    for (const char* name : {"backgroundMusic", "waitingMusic", "waterBackgroundSound"}) {
        const auto& s = catalogue.Get(name)->samples();
        // A loop plays its first sample right after its last, so that step may be no larger than
        // the largest one inside the clip.
        float seam = std::fabs(s.front() - s.back());
        float largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(seam, largestStep) << name;
    }
}

TEST(SoundCatalogueTest, FillUpClipsRiseInPitch) {
    const auto& steps = SoundCatalogue::Instance().FillUpTrophy();
    ASSERT_GE(steps.size(), 5u);
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GT(ZeroCrossings(steps[i]->samples()), ZeroCrossings(steps[i - 1]->samples()))
            << "step " << i;
        EXPECT_EQ(SoundCatalogue::Instance().Get("fillUpTrophy/" + std::to_string(i)), steps[i]);
    }
}

}  // namespace
