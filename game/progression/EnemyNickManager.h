#pragma once
// The opponent's nickname: a pool of 301 names (entry 0 is the tutorial opponent "Tutor Bot"),
// one of which is the active opponent, kept in the store so the battle, its score board and the
// result screens all show the same name until the next opponent search.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class EnemyNickManager : public eng::Component {
  public:
    static constexpr const char* ActiveEnemyNickKey = "ActiveEnemyNick";
    static constexpr const char* kTutorNick = "Tutor Bot";

    EnemyNickManager();

    // The live manager; creates one (kept across scenes) when there is none.
    static EnemyNickManager* Instance();
    // Whether a manager is alive, without creating one.
    static bool HasInstance();

    // The stored active nickname; draws one first when none is stored.
    std::string GetActiveEnemyNick();
    // Stores a nickname drawn uniformly from the pool, never the tutorial opponent.
    void RefreshActiveEnemyNick();
    // Stores the tutorial opponent's name (before the first match).
    void ForceTutoEnemyNick();

    const std::vector<std::string>& enemyNicks() const { return enemyNicks_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::vector<std::string> enemyNicks_;
};

}  // namespace game
