#pragma once
// The weekly ladder on the leaderboard tab: the player ranked by win score ("totalWins") among a
// fixed field of 99 rivals, a countdown to the end of the week, and one row per shown entry.
// Everything is local; the rivals' scores never change and the week only renews itself.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/progression/RivalData.h"

namespace eng {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace eng

namespace game {

class RankManager : public eng::Component {
  public:
    static constexpr const char* kCompetitionEndKey = "competitionEndTime";
    static constexpr const char* kTotalWinsKey = "totalWins";
    static constexpr const char* kPlayerNameKey = "PlayerName";

    // --- scene-set ---------------------------------------------------------------------
    eng::Ref<eng::RectTransform> rankingParent;
    // One row: an image on its root and text labels on children "Text_Num", "Text_Name" and
    // "Text_Score".
    std::optional<eng::ObjectTemplate> rankRowTemplate;
    eng::Ref<eng::ScrollRect> scrollRect;
    eng::Ref<eng::Text> countdownText;
    int maxDisplayedRanks = 20;
    bool showPlayerAlways = true;
    eng::Color restRowColor{0, 0, 1, 1};
    eng::Color playerRowColor{0, 0, 1, 1};
    eng::Color firstPlaceColor{1, 0.92156863f, 0.015686275f, 1};
    eng::Color secondPlaceColor{0.75f, 0.75f, 0.75f, 1};
    eng::Color thirdPlaceColor{0.8f, 0.5f, 0.2f, 1};

    static RankManager* Instance();

    void RefreshRanking();
    void OnPlayerWinsChanged() { RefreshRanking(); }
    int GetPlayerRank() const;
    int GetWinsToNextRank() const;
    std::vector<RankEntry> GetCurrentRanking() const { return currentRanking_; }
    const std::string& GetPlayerName() const { return playerName_; }
    int GetPlayerWins() const { return playerWins_; }

    // The rows to show: the top entries, and when the player is below them a "..." row and the
    // player with a neighbour on each side.
    std::vector<RankEntry> GetEntriesToDisplay() const;

    void CheckAndSetupCompetitionTime();
    void SetNewCompetitionTime();
    void UpdateCountdownDisplay();
    void LoadPlayerData();
    void GenerateRanking();
    void DisplayRanking();
    void ScrollToPlayer();
    // The rows are still settling before the list scrolls to the player's row.
    bool IsScrollingToPlayer() const { return eng::Routines::IsRunning(scrollRoutine_); }

    const std::vector<RivalData>& rivals() const { return rivalsList_; }
    const std::vector<eng::Ref<eng::GameObject>>& rows() const { return rankingRows_; }
    // The background colour a row of `entry` gets.
    eng::Color RowColor(const RankEntry& entry) const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void InitializeRivals();
    void CreateRankRow(const RankEntry& entry);
    eng::TimedRoutine ScrollWhenLaidOut();

    std::vector<RivalData> rivalsList_;
    std::vector<RankEntry> currentRanking_;
    std::vector<eng::Ref<eng::GameObject>> rankingRows_;
    std::string playerName_;
    int playerWins_ = 0;
    eng::RoutineHandle scrollRoutine_;
};

}  // namespace game
