#pragma once
// The battle's orchestrator: one match against the computer, played in rounds until a side has
// `victoriesNeeded` wins. Each round respawns both fleets, runs the round's drafts (ship offers,
// tier upgrades, the loser's comeback upgrade), opens play for the turn system, decides the round
// when a side has no ship left, and clears the water. Everything else in the battle listens to its
// state and events.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/TimedRoutine.h"
#include "engine/tween/Ease.h"
#include "game/battle/ArmyShip.h"
#include "game/battle/Team.h"
#include "game/battle/UpgradeOffer.h"

namespace eng {
struct ObjectTemplate;
}

namespace game {
class ShipDefinition;
}

namespace game {

class ShipUnit;
class RoundResultScreen;

class InGameManager : public eng::Component {
  public:
    enum class GameState : int32_t {
        Idle = 0,           // initial; never set again
        DraftUnits = 1,     // a ship draft runs
        DraftUpgrades = 2,  // a tier-upgrade draft runs
        DraftEvents = 3,    // reserved
        RoundSetup = 4,     // the round's drafts are over; one frame
        RoundPlaying = 5,   // the turn system runs
        RoundEnd = 6,       // the round is decided
        MatchEnd = 7,       // the match is decided
    };
    static const char* GameStateName(GameState state);

    using SpawnPoint = eng::Ref<eng::Transform>;
    using Definitions = std::vector<const ShipDefinition*>;

    // --- settings -----------------------------------------------------------------------
    const eng::ObjectTemplate* numberTemplate = nullptr;  // floating damage numbers
    eng::Ref<eng::GameObject> roundEnd;                   // overlay shown with the result screen
    eng::Ref<RoundResultScreen> roundResultUI;
    const ShipDefinition* tutoCard = nullptr;  // forced on the AI in the player's first matches
    Definitions shipPool;                      // rebuilt at creation: the player's draft pool
    Definitions shipPoolAI;                    // rebuilt at creation: the AI's draft pool
    bool autoStart = true;
    bool useRandomSeed = true;
    int fixedSeed = 12345;
    int victoriesNeeded = 2;
    bool debugKeyboard = false;
    std::vector<SpawnPoint> playerDraftSpawns;
    std::vector<SpawnPoint> aiDraftSpawns;
    float spawnPopDuration = 0.35f;
    eng::Ease spawnPopEase = eng::Ease::OutBack;
    float delayBetweenReveals = 1.0f;
    float postRevealPause = 0.4f;
    bool revealAISpawn = true;
    bool enableIncrementalArmy = true;
    bool enableComebackSystem = true;

    // --- events (raised on the main loop) -----------------------------------------------
    eng::Event<GameState> OnStateChanged;
    eng::Event<const Definitions&> OnOfferShips;
    eng::Event<const std::vector<UpgradeOffer>&> OnOfferUpgrades;
    eng::Event<int, int, int> OnRoundChanged;  // round, playerWins, aiWins
    eng::Event<int, int> OnScoreChanged;       // playerWins, aiWins
    eng::Event<Team> OnRoundEnded;             // None for a draw
    eng::Event<Team> OnMatchEnded;
    eng::Event<const Army&, const Army&> OnArmyUpdated;  // playerArmy, aiArmy

    // Fallback spawn order for a point outside both lists; never reset.
    static inline int globalSpawnOrder = 0;

    static InGameManager* Instance();

    // --- match --------------------------------------------------------------------------
    void StartMatch();
    void ContinueAfterRound();
    void NotifyUnitSpawned(ShipUnit* unit, Team team);
    void NotifyUnitDeath(ShipUnit* unit);
    Army GetPlayerArmy() const { return playerArmy_; }
    Army GetAIArmy() const { return aiArmy_; }
    int GetPlayerArmySize() const { return static_cast<int>(playerArmy_.size()); }
    int GetAIArmySize() const { return static_cast<int>(aiArmy_.size()); }
    void DebugWinRound();
    void DebugLoseRound();

    GameState State() const { return state_; }
    int currentRound() const { return currentRound_; }
    int playerWins() const { return playerWins_; }
    int aiWins() const { return aiWins_; }
    int playerBefore() const { return playerBefore_; }
    int enemyBefore() const { return enemyBefore_; }
    bool PlayerHasComeback() const { return playerHasComeback_; }
    bool AIHasComeback() const { return aiHasComeback_; }
    bool IsWaitingShipPick() const { return waitingShipPick_; }
    bool IsWaitingUpgradePick() const { return waitingUpgradePick_; }
    bool IsRoundActive() const { return roundActive_; }
    bool IsNextRoundRequested() const { return nextRoundRequested_; }
    // The seed of the running match (valid once a match has started).
    int MatchSeed() const { return matchSeed_; }
    // The ships of each side alive on the water this round, in spawn order.
    const std::vector<eng::Ref<ShipUnit>>& allyUnits() const { return allyUnits_; }
    const std::vector<eng::Ref<ShipUnit>>& enemyUnits() const { return enemyUnits_; }

    // --- drafting -----------------------------------------------------------------------
    const Definitions& CurrentShipOffers() const { return currentShipOffers_; }
    const std::vector<UpgradeOffer>& CurrentUpgradeOffers() const { return currentUpgradeOffers_; }
    const ShipDefinition* PlayerShipR() const { return playerShipR_; }
    const ShipDefinition* AIShipR() const { return aiShipR_; }
    const UpgradeOffer& PlayerUpgradeR() const { return playerUpgradeR_; }
    const UpgradeOffer& AIUpgradeR() const { return aiUpgradeR_; }

    eng::TimedRoutine DraftUnitsProcess(bool forceForBothTeams);
    eng::TimedRoutine DraftUpgradesProcess(bool forceForBothTeams);
    // The player's choices; ignored unless that choice is awaited and the index is an offer.
    void ChooseShip(int index);
    void ChooseUpgrade(int index);
    Definitions PickThreeWeighted(const Definitions& pool);
    static std::vector<UpgradeOffer> GetUpgradeableShips(const Army& army);
    std::vector<UpgradeOffer> SelectUpgradeOffers(const std::vector<UpgradeOffer>& available,
                                                  int maxCount);
    void PerformUpgrade(const UpgradeOffer& offer, Army& army);
    void SetComeback(Team loser);
    void ResetComeback();
    // Log text of a list: definitions by display name, offers as "current → next", a missing
    // entry as "null", joined by ", ".
    static std::string Names(const Definitions* items);
    static std::string Names(const std::vector<UpgradeOffer>* items);

    // --- spawning -----------------------------------------------------------------------
    eng::TimedRoutine SpawnExistingArmies();
    eng::TimedRoutine SpawnNewlySelectedUnits();
    eng::TimedRoutine SpawnArmyShips(Army army, Team team, std::string teamName);
    eng::TimedRoutine SpawnDraftReveal_Both();
    // The created ship's unit, or null when nothing (or a ship without a ShipUnit) was created.
    ShipUnit* SpawnOneShip(const ArmyShip* armyShip, eng::Transform* spawn, Team team);
    void ReplaceUpgradedShipInScene(const ArmyShip* upgradedShip, Team team);
    ShipUnit* SpawnUpgradedShip(const ArmyShip* armyShip, eng::Vec3 position, eng::Quat rotation,
                                Team team, int preservedSpawnOrder);
    eng::Transform* GetRandomSpawn(const std::vector<SpawnPoint>& available,
                                   std::vector<SpawnPoint>& used, Team team);
    void ClearUsedSpawns();
    int GetSpawnOrderIndex(const eng::Transform* spawn, Team team) const;
    eng::Transform* GetSpawnFromPosition(eng::Vec3 position, Team team) const;
    const std::vector<SpawnPoint>& UsedPlayerSpawns() const { return usedPlayerSpawns_; }
    const std::vector<SpawnPoint>& UsedAiSpawns() const { return usedAiSpawns_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    eng::TimedRoutine MatchFlow();
    eng::TimedRoutine RoundRoutine();
    eng::TimedRoutine RoundEndWait(Team winner);
    void EndRound(Team winner);
    void CheckRoundEnd();
    void ChangeState(GameState state);
    void ClearUnitTracking(bool destroyObjects);
    void TrackDeath(ShipUnit* unit);
    void UntrackDeath(ShipUnit* unit);
    void OnUnitDeath(ShipUnit* unit);
    void BuildPools();
    void HandleDebugKeyboard();
    void RaiseArmyUpdated();
    ShipUnit* SetUpSpawnedShip(eng::GameObject& ship, const ArmyShip& armyShip, Team team);
    void PopIn(eng::GameObject& ship, float duration, eng::Ease ease);
    std::vector<SpawnPoint>& SpawnsOf(Team team);
    const std::vector<SpawnPoint>& SpawnsOf(Team team) const;
    static int StoredPlays(int defaultValue);
    eng::SeededRandom& Rng();
    bool NoShipsCanEverJoin() const;
    bool DrawsWouldRepeat() const;

    GameState state_ = GameState::Idle;
    int currentRound_ = 1;
    int playerWins_ = 0;
    int aiWins_ = 0;
    int playerBefore_ = 0;
    int enemyBefore_ = 0;
    Army playerArmy_;
    Army aiArmy_;
    std::vector<SpawnPoint> usedPlayerSpawns_;
    std::vector<SpawnPoint> usedAiSpawns_;
    std::vector<eng::Ref<ShipUnit>> allyUnits_;
    std::vector<eng::Ref<ShipUnit>> enemyUnits_;
    // Death handler subscriptions; a Ref never matches a newer unit at the same address.
    std::vector<std::pair<eng::Ref<ShipUnit>, eng::EventToken>> deathTokens_;
    bool playerHasComeback_ = false;
    bool aiHasComeback_ = false;
    std::optional<eng::SeededRandom> _rng;
    int matchSeed_ = 0;
    Definitions currentShipOffers_;
    std::vector<UpgradeOffer> currentUpgradeOffers_;
    const ShipDefinition* playerShipR_ = nullptr;
    const ShipDefinition* aiShipR_ = nullptr;
    UpgradeOffer playerUpgradeR_;
    UpgradeOffer aiUpgradeR_;
    bool waitingShipPick_ = false;
    bool waitingUpgradePick_ = false;
    bool roundActive_ = false;
    bool roundStartedEmpty_ = false;  // play began with no ship on either side
    bool nextRoundRequested_ = false;
};

}  // namespace game
