#pragma once
// The battle's entries of the screenshot table (--screenshots DIR): a draft, a turn in progress,
// a round result and a match end, each once its screen has settled.
namespace game {

struct BattleShotFiles {
    static constexpr const char* kDraft = "draft.png";
    static constexpr const char* kTurn = "turn.png";
    static constexpr const char* kRoundResult = "round-result.png";
    static constexpr const char* kMatchEnd = "match-end.png";
};

void RegisterBattleShots();

}  // namespace game
