/*
 * Plays the pre-match search screen: Start fills in the player's side, then the FindOpponent
 * routine waits, reveals an opponent and loads the battle scene. Labels that are not set are
 * skipped, so the sequence runs on without them.
 */
#include "game/progression/SearchingOponent.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "game/progression/EnemyNickManager.h"
#include "game/services/SoundManager.h"
#include "game/wallet/DataManager.h"

namespace game {

namespace {

void SetText(const eng::Ref<eng::Text>& label, const std::string& value) {
    if (eng::Text* t = label.Get()) t->setText(value);
}

std::string LevelText() {
    // The stored level itself: the search screen shows it without adding 1.
    return "Level " + std::to_string(DataManager::PlayerLevel().Value());
}

}  // namespace

void SearchingOponent::Start() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayWaitingMusic();
    SetText(playerNameText, eng::PreferencesStore::Get().GetString("PlayerName", ""));
    SetText(playerLevelText, LevelText());
    StartRoutine(FindOpponent());
}

eng::TimedRoutine SearchingOponent::FindOpponent() {
    co_await eng::WaitForSeconds(eng::Random::Range(minSearchSeconds, maxSearchSeconds));
    EnemyNickManager* nicks = EnemyNickManager::Instance();
    // The nick has to be refreshed before it is read below, so the name shown is the one now
    // active.
    nicks->RefreshActiveEnemyNick();
    SetText(enemyNameText, nicks->GetActiveEnemyNick());
    // The opponent is matched to the player, so it shows the player's level.
    SetText(enemyLevelText, LevelText());
    SetText(text, "Opponent found");
    // Set once the opponent's labels are filled; the battle loads 2.5 s later, after the two waits
    // below.
    found_ = true;
    co_await eng::WaitForSeconds(1.5f);
    SetText(text, "Get ready!");
    co_await eng::WaitForSeconds(1.0f);
    eng::SceneManager::LoadScene(kBattleScene);
}

}  // namespace game
