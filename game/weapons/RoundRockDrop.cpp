/*
 * Listens for match state changes and asks the rock spawner for rocks whenever play opens; without
 * a match at Start it stays idle.
 */
#include "game/weapons/RoundRockDrop.h"

#include "game/battle/InGameManager.h"
#include "game/weapons/RockSpawner.h"

namespace game {

void RoundRockDrop::Start() {
    InGameManager* match = InGameManager::Instance();
    if (!match) return;
    // The callback outlives this call, so it holds a Ref and tests Alive() before use.
    eng::Ref<RoundRockDrop> self = this;
    stateChanged_ = eng::Subscription(match->OnStateChanged, [self](InGameManager::GameState s) {
        if (s != InGameManager::GameState::RoundPlaying || !self.Alive()) return;
        if (RockSpawner* spawner = self->spawner.Get()) spawner->SpawnRocks(self->rocksPerRound);
    });
}

void RoundRockDrop::OnDestroy() {
    stateChanged_.Reset();
}

}  // namespace game
