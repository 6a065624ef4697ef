#include "game/battle/ui/BattleScreenshots.h"

#include <filesystem>
#include <set>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/battle/InGameManager.h"
#include "game/battle/ui/ChoiceUI.h"
#include "game/battle/ui/EndGameResults.h"
#include "game/battle/ui/RoundResultUI.h"
#include "game/turns/TurnManager.h"

namespace game {

namespace {

struct Shots {
    std::string folder;
    std::set<std::string> taken;
};

Shots& State() {
    static Shots shots;
    return shots;
}

constexpr int kShotCount = 4;

}  // namespace

void BattleScreenshots::Configure(std::string folder) {
    State().folder = std::move(folder);
    State().taken.clear();
}

const std::string& BattleScreenshots::Folder() {
    return State().folder;
}

int BattleScreenshots::Taken() {
    return static_cast<int>(State().taken.size());
}

bool BattleScreenshots::Settled(bool showing, double& since, double hold) {
    const double now = eng::Time::unscaledTime();
    if (!showing) {
        since = -1;
        return false;
    }
    if (since < 0) since = now;
    return now - since >= hold;
}

void BattleScreenshots::Take(const char* name) {
    Shots& shots = State();
    if (shots.taken.count(name)) return;
    shots.taken.insert(name);
    std::error_code ec;
    std::filesystem::create_directories(shots.folder, ec);
    const std::string path = (std::filesystem::path(shots.folder) / name).string();
    if (!eng::Renderer::SaveScreenshot(path))
        eng::Log::Error("[BattleScreenshots] Could not write " + path);
    if (Taken() >= kShotCount) {
        eng::Log::Info("[BattleScreenshots] All pictures written, ending the run");
        eng::FrameLoop::RequestQuit();
    }
}

void BattleScreenshots::Update() {
    if (!Enabled()) return;
    const auto& taken = State().taken;

    // The draft once its cards have grown in.
    if (!taken.count(kDraft)) {
        ChoiceUI* choice = eng::World::FindObjectOfType<ChoiceUI>();
        bool showing = false;
        if (choice && choice->panel.Get() && choice->panel->activeInHierarchy() &&
            !choice->IsSelecting()) {
            showing = true;
        }
        if (Settled(showing, draftSince_, 0.5)) Take(kDraft);
    }

    // A turn with ships under way: the second launch of the match, a moment after it.
    if (!taken.count(kTurn)) {
        TurnManager* turns = TurnManager::Instance();
        const bool moving = turns && turns->IsTurnSystemActive() && turns->IsReplayingAction();
        if (Settled(moving, turnSince_, 0.45)) Take(kTurn);
    }

    // The round result once the score has counted up and the marker has bumped.
    if (!taken.count(kRoundResult)) {
        RoundResultUI* result = RoundResultUI::Instance();
        const bool showing = result && result->gameObject().activeInHierarchy();
        if (Settled(showing, resultSince_, 2.0)) Take(kRoundResult);
    }

    // The match end once its coins have counted up.
    if (!taken.count(kMatchEnd)) {
        EndGameResults* end = EndGameResults::Instance();
        const bool showing =
            end && end->endGamePanel.Get() && end->endGamePanel->activeInHierarchy();
        if (Settled(showing, endSince_, 2.4)) Take(kMatchEnd);
    }
}

}  // namespace game
