#pragma once
// XP toward the next player level. The level itself is DataManager::PlayerLevel (from 0, shown
// plus 1); surplus XP carries over and one gain can raise several levels.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "game/progression/XPGlobalConfig.h"
#include "game/progression/XPSave.h"

namespace game {

class XPManager : public eng::Component {
  public:
    static inline eng::Event<int> OnXPChanged;  // once per AddXP, with the amount added
    static inline eng::Event<> OnLevelUp;       // once per level gained

    // Without a config the loaded content's XP table is used.
    explicit XPManager(std::shared_ptr<XPGlobalConfig> config = nullptr);

    static XPManager* Instance() { return eng::Singleton<XPManager>::Instance(); }

    std::shared_ptr<XPGlobalConfig> Config;
    XPSave Save;

    int CurrentLevel() const;
    int MaxLevel() const;
    bool IsMaxLevel() const { return CurrentLevel() >= MaxLevel(); }
    int TotalXPForNextLevel() const;
    int CurrentXp() const { return Save.Amount(); }
    int XPMissingForNextLevel() const;
    bool CanLevelUp() const;
    void AddXP(int amount);

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
