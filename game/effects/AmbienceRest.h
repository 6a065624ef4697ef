#pragma once
// When the scenery may move. Ambience (foam strips, drifting decorations, the swinging duck) is
// there to make an idle screen look alive, but moving water on a screen nobody touches keeps the
// window from ever going to sleep. So ambience rests once the player has left the game alone for
// `restSeconds` and wakes on the next touch, click, key or wheel; a battle's impact wakes it too
// (the screen is changing anyway). While resting every piece holds exactly where it is.
//
// One per scene, made by whoever builds the scene's ambience (`Ensure`). Without one, ambience
// never rests.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class AmbienceRest : public eng::Component {
  public:
    static constexpr float kDefaultSeconds = 12;
    float restSeconds = kDefaultSeconds;  // of real time without player input

    // The scene's watcher, made on a new object when there is none.
    static AmbienceRest* Ensure();
    static AmbienceRest* Instance();
    static bool Resting();
    // Counts as activity: the quiet time starts again and resting ambience wakes.
    static void Stir();
    // Raised with true when ambience goes to rest and with false when it wakes.
    static eng::Event<bool>& OnRestChanged();

    bool resting() const { return resting_; }
    double quietSince() const { return lastActivity_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetResting(bool resting);

    double lastActivity_ = 0;
    bool resting_ = false;
    // Asked by every piece every frame, so it is kept rather than searched for.
    static inline eng::Ref<AmbienceRest> instance_;
};

}  // namespace game
