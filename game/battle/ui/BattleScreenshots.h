#pragma once
// The battle's entries of the screenshot table (--screenshots DIR): a draft, a turn in progress,
// a round result and a match end, each once its screen has settled.
namespace game {

struct BattleShotFiles {
    static constexpr const char* kDraft = "draft.png";
    static constexpr const char* kTurn = "turn.png";
    static constexpr const char* kRoundResult = "round-result.png";
    static constexpr const char* kMatchEnd = "match-end.png";
    static constexpr const char* kAim = "battle-aim.png";              // a pull with its path
    static constexpr const char* kUpgrade = "draft-upgrade.png";       // an upgrade card
    static constexpr const char* kSinking = "battle-sinking.png";      // a sinking and its cause
    static constexpr const char* kLongNames = "draft-long-names.png";  // the longest ship names
    static constexpr const char* kLongUpgrade = "draft-long-upgrade.png";  // the longest of all
    static constexpr const char* kBunched = "battle-bunched.png";  // bars of ships side by side
};

void RegisterBattleShots();

}  // namespace game
