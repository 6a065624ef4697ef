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

    static std::string CaptionFor(const DamageSource& cause);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Subscription sunk_;
};

}  // namespace game
