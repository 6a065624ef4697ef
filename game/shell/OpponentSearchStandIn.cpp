/*
 * Starts the waiting music, settles the enemy nick, then runs a routine that loads the battle
 * scene after waitSeconds.
 */
#include "game/shell/OpponentSearchStandIn.h"

#include "engine/core/Scene.h"
#include "engine/store/PreferencesStore.h"
#include "game/progression/EnemyNickManager.h"
#include "game/services/SoundManager.h"

namespace game {

void OpponentSearchStandIn::Start() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayWaitingMusic();
    EnemyNickManager* nicks = EnemyNickManager::Instance();
    // A counter that was never stored reads as 0, so a new player takes the tutorial branch.
    if (eng::PreferencesStore::Get().GetInt("totalPlays", 0) == 0)
        nicks->ForceTutoEnemyNick();
    else
        nicks->RefreshActiveEnemyNick();
    StartRoutine(Search());
}

eng::TimedRoutine OpponentSearchStandIn::Search() {
    co_await eng::WaitForSeconds(waitSeconds);
    eng::SceneManager::LoadScene(kBattleScene);
}

}  // namespace game
