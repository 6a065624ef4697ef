#pragma once
// The autoplay player on the menu (--autoplay): after a look at the menu it runs the registered
// menu chores (MenuAutoplay), closes any popup, goes to the main tab and taps Play, every tap
// through the real buttons.
#include <string>
#include <vector>
#include "engine/core/Component.h"

#include "engine/routine/TimedRoutine.h"
#include "game/services/MenuAutoplay.h"

namespace game {

class MenuAutoplayBot : public eng::Component {
  public:
    float lookSeconds = 1.0f;   // before the first tap
    float choreSeconds = 0.6f;  // between two taps of a chore
    static constexpr int kMaxTapsPerChore = 60;

    static bool Enabled();
    bool PlayTapped() const { return playTapped_; }

  protected:
    void Start() override;

  private:
    eng::TimedRoutine Run();
    bool playTapped_ = false;
    std::string scene_;
    std::vector<MenuAutoplay::Entry> chores_;
    size_t choreIndex_ = 0;
};

}  // namespace game
