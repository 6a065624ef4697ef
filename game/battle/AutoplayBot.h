#pragma once
// A stand-in for the player in unattended runs (--autoplay): it makes the draft choices through the
// same operations a tap on the draft screen reaches (ChooseShip / ChooseUpgrade), launches the
// player's ships with a scripted drag through the turn system's touch handling, continues after
// each round, and starts a new battle when a match ends. It also counts finished matches and ends
// the run after the number asked for (--matches N), with or without taking the player's seat.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/TimedRoutine.h"
#include "game/battle/InGameManager.h"
#include "game/battle/Team.h"
#include "game/battle/UpgradeOffer.h"

namespace eng {
class ScriptedInput;
}

namespace game {

struct AutoplaySettings {
    bool takePlayerSeat = false;  // --autoplay
    int matchesToPlay = 0;        // --matches N; 0: no limit
};

class AutoplayBot : public eng::Component {
  public:
    // Pauses that stand in for a player reading the screen (scaled time, seconds).
    float draftThinkSeconds = 0.6f;
    float launchThinkSeconds = 0.8f;
    float continueAfterResultSeconds = 1.0f;
    float nextMatchDelaySeconds = 2.0f;
    float endScreenReadSeconds = 3.0f;  // on the match end screen before tapping its button

    // Process-wide: set once from the command line; the counter outlives scene loads.
    static void Configure(AutoplaySettings settings);
    static const AutoplaySettings& Settings();
    static bool Enabled();
    static int FinishedMatches();
    static void ResetCounters();

    // The bot's picks: the ship kind its fleet holds fewest of (the stronger on a tie), and the
    // upgrade of the strongest ship; the first on a full tie. -1 when there is nothing to pick.
    static int ChooseShipIndex(const InGameManager::Definitions& offers, const Army& army);
    static int ChooseUpgradeIndex(const std::vector<UpgradeOffer>& offers);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    eng::TimedRoutine PickShipSoon();
    eng::TimedRoutine PickUpgradeSoon();
    eng::TimedRoutine LaunchSoon();
    eng::TimedRoutine ContinueSoon();
    eng::TimedRoutine NextMatchSoon();
    // Taps card `index` of the draft overlay; false when there is no overlay showing it.
    static bool TapDraftCard(int index);
    void Subscribe();
    void Unsubscribe();
    void OnRoundEnded(Team winner);
    void OnMatchEnded(Team winner);

    eng::Ref<InGameManager> manager_;
    eng::EventToken roundToken_ = 0;
    eng::EventToken matchToken_ = 0;
    bool pickPending_ = false;
    bool launchPending_ = false;
    // The bot's finger: launches go through the same touch handling a player's drag does.
    std::shared_ptr<eng::ScriptedInput> finger_;
};

}  // namespace game
