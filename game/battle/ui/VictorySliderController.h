#pragma once
// The balance bar during play: a single bar that leans towards the side with more of its starting
// health left (1: all the player's, 0: all the opponent's). It is reset at each ship draft,
// follows the fleets while a round is played and stays where it was once the round is over.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/TimedRoutine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "game/battle/InGameManager.h"

namespace eng {
class Slider;
}

namespace game {

class ShipUnit;

class VictorySliderController : public eng::Component {
  public:
    using Units = std::vector<eng::Ref<ShipUnit>>;

    eng::Ref<eng::Slider> victorySlider;  // the bar on the same object when not set
    float updateInterval = 1.0f;
    float sliderAnimationDuration = 0.5f;
    eng::Ease sliderEaseType = eng::Ease::OutCubic;
    bool enableDebugLogs = false;

    void StartMonitoring(const Units* allyUnits, const Units* enemyUnits);
    void StopMonitoring();
    void ResetSlider();

    bool isActive() const { return isActive_; }
    int initialAllyMaxHealth() const { return initialAllyMaxHealth_; }
    int initialEnemyMaxHealth() const { return initialEnemyMaxHealth_; }
    // The bar's value the fleets call for now (what the next update animates to); empty when
    // there is nothing to show.
    std::optional<float> TargetValue();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnStateChanged(InGameManager::GameState state);
    eng::TimedRoutine UpdateLoop();
    void UpdateSlider();
    void AnimateTo(float value);
    static int SumCurrentHealth(Units& units);

    eng::RoutineHandle updateRoutine_{};
    eng::TweenHandle tween_;
    bool isActive_ = false;
    Units cachedAllyUnits_;
    Units cachedEnemyUnits_;
    int initialAllyMaxHealth_ = 0;
    int initialEnemyMaxHealth_ = 0;
    eng::Ref<InGameManager> manager_;
    eng::EventToken stateToken_ = 0;
};

}  // namespace game
