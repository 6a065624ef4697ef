#pragma once
// Pictures of a battle for people to look at (--screenshots DIR): a draft, a turn in progress, a
// round result and a match end, each written once as a PNG when that screen has settled, after
// which the run ends. Needs a renderer that draws (a window or the offscreen one).
#include <string>

#include "engine/core/Component.h"

namespace game {

class BattleScreenshots : public eng::Component {
  public:
    // Process-wide, set once from the command line; empty turns the pictures off.
    static void Configure(std::string folder);
    static const std::string& Folder();
    static bool Enabled() { return !Folder().empty(); }
    // Pictures written so far in this run (across battles).
    static int Taken();

    static constexpr const char* kDraft = "draft.png";
    static constexpr const char* kTurn = "turn.png";
    static constexpr const char* kRoundResult = "round-result.png";
    static constexpr const char* kMatchEnd = "match-end.png";

  protected:
    void Update() override;

  private:
    bool Settled(bool showing, double& since, double hold);
    void Take(const char* name);

    double draftSince_ = -1;
    double turnSince_ = -1;
    double resultSince_ = -1;
    double endSince_ = -1;
};

}  // namespace game
