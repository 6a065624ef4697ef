#pragma once
// The battle's turn rhythm while a round is played: which ship acts next (the two sides alternate,
// each walking its ships in spawn order), the player's drag-to-launch, the enemy's acted-out drag,
// the settle wait after each launch, and the turn's cues (banner, label, highlight, arrow, clock,
// first-match hints). Runs only while the match is in RoundPlaying.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/TimedRoutine.h"
#include "game/battle/InGameManager.h"
#include "game/turns/LaunchPredictor.h"

namespace eng {
class Camera;
class LineRenderer;
class Text;
class UIImage;
}  // namespace eng

namespace game {

class ShipUnit;
class ShipAI;
class EnemyAIMovement;
class AimPreview;

class TurnManager : public eng::Component {
  public:
    static constexpr int kDragLineOrder = 30;  // over the ships, under the turn arrow
    // --- authored settings --------------------------------------------------------------
    float turnTimeLimit = 30.0f;  // <= 0: no clock, no time-out
    float dragDeadZone = 0.15f;
    // A player's pull that ends inside this ring around its start point is cancelled; the ring is
    // shown while dragging.
    float cancelRingRadius = 0.5f;
    float launchForceMultiplier = 10.0f;
    float maxLaunchImpulse = 50.0f;
    float initialWaitTime = 1.0f;
    float velocityCheckInterval = 0.5f;
    float minimumVelocityThreshold = 0.1f;
    float maxWaitTime = 15.0f;
    eng::Ref<eng::GameObject> activeShipHighlight;
    eng::Ref<eng::GameObject> turnIndicatorArrow;
    eng::Vec3 arrowOffset{0, 2, 0};
    // Where the arrow may sit: it goes below its ship when above would leave the visible field
    // or cover another ship. Reserves are the view's fractions under the HUD bars.
    eng::Vec2 arrowHalfSize{0.25f, 0.28f};
    float arrowShipRadius = 0.7f;
    float arrowTopReserve = 0.12f;
    float arrowBottomReserve = 0.1f;
    eng::Ref<eng::Text> turnIndicatorText;
    eng::Ref<eng::UIImage> turnBanner;
    eng::Ref<eng::UIImage> turnBannerColor;
    eng::Ref<eng::Text> turnBannerText;
    eng::Color allyTurnColor{0, 0, 1, 1};
    eng::Color enemyTurnColor{1, 0, 0, 1};
    eng::Ref<eng::UIImage> turnTimeFillImage;
    eng::Ref<eng::LineRenderer> dragLine;  // unassigned: a soft white line is made at Awake
    eng::Ref<AimPreview> aimPreview;       // unassigned: made at Awake
    float targetLineLength = 3.0f;         // the active ship's aiming line at full launch strength
    bool useRandomFirstPlayer = true;
    eng::Ref<EnemyAIMovement> enemyAI;
    float enemyThinkingTimeMin = 1.0f;
    float enemyThinkingTimeMax = 3.0f;
    eng::Ref<eng::GameObject> tuto1;
    eng::Ref<eng::GameObject> tuto2;
    eng::Ref<eng::GameObject> Clock;

    // --- events -------------------------------------------------------------------------
    eng::Event<ShipUnit*> OnTurnStarted;
    eng::Event<ShipUnit*> OnTurnEnded;
    eng::Event<bool> OnTurnChanged;  // argument: the side that plays next is the player's

    static TurnManager* Instance();

    void StartTurnSystem();
    void StopTurnSystem();

    // Spawn order decides the turn order within a side. Null units are ignored.
    void RegisterUnitWithSpawnOrder(ShipUnit* unit, int spawnOrder);
    void UnregisterUnitSpawnOrder(ShipUnit* unit);
    int GetUnitSpawnOrder(ShipUnit* unit) const;  // -1 when null or not registered
    // Called by ShipUnit::Die while the dying unit still exists.
    void NotifyUnitDeath(ShipUnit* deadUnit);

    // The single launch operation of human and enemy drags: impulse, weapons window, settle wait.
    void ApplyActionToActiveShip(eng::Vec2 dragVector);

    ShipUnit* CurrentActiveShip() const;
    bool IsWaitingForInput() const { return waitingForInput_; }
    bool IsReplayingAction() const { return isReplayingAction_; }
    bool IsTurnSystemActive() const { return turnSystemActive_; }
    bool TwoPlayerMode() const { return twoPlayerMode_; }
    void SetTwoPlayerMode(bool on) { twoPlayerMode_ = on; }
    bool IsAllyTurn() const { return isAllyTurn_; }
    bool IsDragging() const { return isDragging_; }
    eng::Vec2 DragStartWorldPos() const { return dragStartWorldPos_; }
    eng::Vec2 DragEndWorldPos() const { return dragEndWorldPos_; }
    float CurrentTurnTimeRemaining() const { return currentTurnTimeRemaining_; }
    bool IsTurnTimerActive() const { return isTurnTimerActive_; }
    int PlayerTurnCount() const { return playerTurnCount_; }
    bool IsFirstPlayerTurn() const { return isFirstPlayerTurn_; }
    // The drag vector and impulse of the last launch (zero impulse for a ship without a body).
    eng::Vec2 LastLaunchVector() const { return lastLaunchVector_; }
    eng::Vec2 LastLaunchImpulse() const { return lastLaunchImpulse_; }
    // The two turn lists as last rebuilt, each in spawn order.
    std::vector<ShipUnit*> AllyUnits() const;
    std::vector<ShipUnit*> EnemyUnits() const;

    // Enemy drag timing helpers (also used by the autoplay driver).
    static float GetSmoothHumanProgress(float progress);
    static eng::Vec2 GetSmoothTremor(float time, float noiseBase);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // turn sequencing
    void RefreshUnitListsOrderedBySpawn();
    ShipUnit* GetNextShipInSequence();
    void StartNextTurn();
    void EndCurrentTurn();
    void RemoveUnitFromTurnListsAndCleanup(ShipUnit* unit);
    bool AreAllShipsSettled();
    void OnMatchStateChanged(InGameManager::GameState state);
    eng::TimedRoutine TurnTimeout();
    eng::TimedRoutine WaitForPhysicsToSettle();
    void UpdateTurnClock();
    void UpdateArrow();
    // feedback
    void ShowTurnFeedback();
    void SetHighlight(bool on);  // under the active ship
    void ShowArrow(eng::Transform* target);
    void HideArrow();
    void PlaceArrow(eng::GameObject& arrow, const eng::Transform& target);
    bool ArrowGoesBelow(const eng::Transform& target) const;
    static constexpr float kArrowBobRange = 0.5f;
    void CheckFirstMatchHints();
    void HideHints();
    void RefreshClockFill();
    // drag input
    void FindCamera();
    void SetupDragLine();
    void CancelHumanDrag();  // a drag in progress when its turn ends goes nowhere
    void HandleDragInput();
    void StartDrag(eng::Vec2 screenPosition);
    void UpdateDrag(eng::Vec2 screenPosition);
    void EndDrag(eng::Vec2 screenPosition);
    eng::Vec2 ScreenToWorld(eng::Vec2 screenPosition) const;
    void PrepareActiveShipForDrag();
    void UpdateActiveShipRotation();
    void CleanupActiveShipDragEffects();
    void RestoreActiveShipIdleAnimation();
    void ShowDragLine();
    void UpdateDragLine();
    void HideDragLine();
    void UpdateTargetLine();
    // The predicted path and power of a player's pull, and the cancel ring.
    void UpdateAimPreview();
    void HideAimPreview();
    void HideTurnBanner();
    // A tap on one of the player's ships that is not the active one says whose turn it is.
    void PointOutActiveShip(eng::Vec2 tappedAt);
    // Launch strength of the current drag, 0..1 of the capped impulse.
    float DragPower() const;
    void SetCurrentAttacker(ShipAI* ship);
    void ShowShadowTargets(bool show);
    void PlayStartDragSound();
    void PlayReleaseDragSound();
    // enemy turn
    eng::TimedRoutine HandleEnemyTurn();
    eng::TimedRoutine SimulateHumanDragBehavior(eng::Vec2 finalVector);

    std::vector<eng::Ref<ShipUnit>> allyUnits_;
    std::vector<eng::Ref<ShipUnit>> enemyUnits_;
    std::map<const ShipUnit*, int> unitToSpawnOrder_;
    eng::Ref<ShipUnit> currentActiveShip_;
    eng::Ref<ShipAI> currentActiveShipAI_;
    int currentAllyIndex_ = 0;
    int currentEnemyIndex_ = 0;
    bool isAllyTurn_ = true;
    std::optional<bool> lastRoundStartedWithAlly_;
    bool waitingForInput_ = false;
    bool isReplayingAction_ = false;
    bool turnSystemActive_ = false;
    bool twoPlayerMode_ = false;
    bool isDragging_ = false;
    // The drag preview's prediction, kept so predicting every frame of a pull reuses its storage.
    LaunchPredictor aimPredictor_;
    PredictedPath aimPath_;
    eng::Vec2 dragStartWorldPos_{};
    eng::Vec2 dragEndWorldPos_{};
    eng::Vec2 lastLaunchVector_{};
    eng::Vec2 lastLaunchImpulse_{};
    float currentTurnTimeRemaining_ = 0;
    bool isTurnTimerActive_ = false;
    eng::RoutineHandle timeoutRoutine_{};
    eng::RoutineHandle waitForActionReplay_{};
    eng::RoutineHandle enemyTurnRoutine_{};
    eng::Ref<eng::Transform> arrowTargetShip_;
    bool isArrowActive_ = false;
    bool arrowBelow_ = false;  // chosen once per turn, so the arrow does not hop about
    int playerTurnCount_ = 0;
    bool isFirstPlayerTurn_ = true;
    bool hasActivatedTuto1_ = false;
    bool hasActivatedTuto2_ = false;
    bool firstMatchEver_ = false;
    eng::Ref<eng::Camera> camera_;
    eng::Ref<InGameManager> match_;
    eng::EventToken stateToken_ = 0;
    struct TweenSet;
    TweenSet& tw();
    std::shared_ptr<TweenSet> tweens_;
};

}  // namespace game
