#pragma once
// Every sound of the game, synthesised in code the first time each is played and shared from then
// on. Clips are found by the names the sound manager uses:
//
//   auto click = SoundCatalogue::Instance().Get("buttonClickSound");
//   const auto& steps = SoundCatalogue::Instance().FillUpTrophy();  // rising pitch, in order
//
// Music and ambience ("backgroundMusic", "waitingMusic", "waterBackgroundSound") are seamless
// loops; everything else is a one-shot.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game::art {

class SoundCatalogue {
  public:
    static SoundCatalogue& Instance();

    // Null for a name the catalogue does not have.
    eng::AudioClipPtr Get(std::string_view name) const;
    // The escalating clips played one after another while a bar fills ("fillUpTrophy/0", …).
    const std::vector<eng::AudioClipPtr>& FillUpTrophy() const { return fillUp_; }
    std::vector<std::string> Names() const;

    // The names of the single clips, in the order the sound manager lists them.
    static const std::vector<std::string>& ClipNames();
    static bool IsLoop(std::string_view name);

    // Builds a fresh catalogue (Instance() keeps one).
    SoundCatalogue();

  private:
    std::map<std::string, eng::AudioClipPtr, std::less<>> clips_;
    std::vector<eng::AudioClipPtr> fillUp_;
};

}  // namespace game::art
