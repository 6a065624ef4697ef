#pragma once
// The main menu's progress river: it fills from empty to full as the win score ("totalWins")
// grows. Coming back with a higher score than the river shows ("displayedWins"), one crown per new
// point flies on an arc onto the river and the fill follows each landing; the shown score is
// stored once the last crown has landed. A player who has never finished a match is sent straight
// into a first battle against the tutorial opponent.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace eng {
class ParticleSystem;
class Transform;
class UIImage;
}  // namespace eng

namespace game {

class UIManager : public eng::Component {
  public:
    static constexpr const char* kTotalWinsKey = "totalWins";
    static constexpr const char* kDisplayedWinsKey = "displayedWins";
    static constexpr const char* kTotalPlaysKey = "totalPlays";
    static constexpr const char* kHandicapKey = "Handicap";
    static constexpr const char* kBattleScene = "SampleScene";

    // --- scene-set ---------------------------------------------------------------------
    int maxWins = 100;
    eng::Ref<eng::UIImage> fillRiver;
    float particleDelay = 0.5f;
    eng::Ref<eng::ParticleSystem> riverProgressParticles;
    std::optional<eng::ObjectTemplate> crownTemplate;
    eng::Ref<eng::Transform> crownSpawnPoint;
    eng::Ref<eng::Transform> riverStartPoint, riverEndPoint;
    float crownFlyDuration = 1;
    float delayBetweenCrowns = 0.3f;
    std::function<float(float)> crownFlyCurve = [](float t) { return t * t * (3 - 2 * t); };
    eng::Vec3 crownArcHeight{0, 100, 0};
    // Off for screens that must not leave the menu (screenshots of the river, tests).
    bool sendNewPlayersToBattle = true;

    static UIManager* Instance();

    void AddWin();
    void SaveTotalWins();
    int GetTotalWins() const { return totalWins_; }
    int GetDisplayedWins() const { return displayedWins_; }
    bool IsAnimating() const { return isAnimating_; }
    void SetMaxWins(int newMaxWins);
    static void UnlockCard(const std::string& idCard);

    void StartRiverAnimation();
    // Flies the last `count` crowns again (pictures of the menu); nothing stored changes.
    void ReplayLastCrowns(int count);
    // The river point a score lands on.
    eng::Vec3 CalculateRiverTargetPosition(int targetWins) const;
    static eng::Vec3 CalculateArcPosition(eng::Vec3 start, eng::Vec3 peak, eng::Vec3 end, float t);
    void UpdateRiverFill(int currentWins);

    const std::vector<eng::Ref<eng::GameObject>>& activeCrowns() const { return activeCrowns_; }
    // Called with each crown's number as it leaves the spawn point (tests and screenshots).
    std::function<void(int crownNumber)> onCrownLaunched;
    // Called with the score the river shows: at start, as each crown lands, and at the end.
    std::function<void(int shownWins)> onShownWinsChanged;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void LoadScores();
    void UpdateRiverFillPlain();
    void DestroyActiveCrowns();
    eng::TimedRoutine AnimateRiverWithCrowns();
    eng::TimedRoutine AnimateSingleCrown(int crownNumber);
    eng::TimedRoutine FadeCrown(eng::Ref<eng::GameObject> crown);

    int totalWins_ = 0;
    int displayedWins_ = 0;
    bool isAnimating_ = false;
    bool primary_ = false;
    eng::RoutineHandle riverRoutine_;
    std::vector<eng::RoutineHandle> crownRoutines_;
    std::vector<eng::Ref<eng::GameObject>> activeCrowns_;
};

}  // namespace game
