#pragma once
// For game tests that let the autoplay bot play real battles: while it lives, the bot takes the
// player's seat with no match limit, counters and cached player data start from scratch, and the
// battle scene is registered; all of it is undone at the end.
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "game/battle/AutoplayBot.h"
#include "game/scenes/SampleScene.h"
#include "game/wallet/DataManager.h"

namespace test {

class AutoplaySession {
  public:
    AutoplaySession() {
        game::AutoplayBot::Configure({.takePlayerSeat = true, .matchesToPlay = 0});
        Reset();
        eng::SceneManager::Register("SampleScene", game::BuildSampleScene);
    }
    ~AutoplaySession() {
        game::AutoplayBot::Configure({});
        Reset();
        eng::SceneManager::ClearRegistry();
    }
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

  private:
    static void Reset() {
        game::AutoplayBot::ResetCounters();
        eng::FrameLoop::ResetQuit();
        game::DataManager::Reset();
    }
};

}  // namespace test
