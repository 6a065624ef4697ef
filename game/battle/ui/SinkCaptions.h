#pragma once
// A short "Sunk by ..." line where a ship goes down, in the colour of the side that sank it, so
// the player can tell what took it: a rock, a cliff, or the ship that dealt the last blow.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/turns/Damageable.h"

namespace game {

class SinkCaptions : public eng::Component {
  public:
    float fontSize = 0.42f;
    float lifetime = 2.4f;
    float popScale = 1.15f;

    static std::string CaptionFor(const DamageSource& cause);
    // Half the caption's width on the water, as big as it pops in.
    float HalfWidth(const std::string& caption) const;
    // A caption's centre moved in from the side walls so all of it shows (a long ship name by a
    // wall would run off the screen).
    static float InsideField(float x, float halfWidth);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Subscription sunk_;
};

}  // namespace game
