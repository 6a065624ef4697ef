/*
 * Turns earned XP into player levels: a gain joins the saved amount, which then pays for one
 * threshold after another while the level in DataManager rises. Awake must run first, as it loads
 * the saved amount and fills the threshold table the level queries read.
 */
#include "game/progression/XPManager.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "game/content/Content.h"
#include "game/wallet/DataManager.h"

namespace game {

XPManager::XPManager(std::shared_ptr<XPGlobalConfig> config) : Config(std::move(config)) {}

void XPManager::Awake() {
    const bool keep = transform().parent() == nullptr;
    if (!eng::Singleton<XPManager>::Claim(this, keep)) return;
    if (!Config) Config = Content::Current().XP;
    Save = XPSave::Load();
    Config->Load();
}

void XPManager::OnDestroy() {
    eng::Singleton<XPManager>::Release(this);
}

int XPManager::CurrentLevel() const {
    return DataManager::PlayerLevel().Value();
}

int XPManager::MaxLevel() const {
    return static_cast<int>(Config->XPForNextLevel.size());
}

int XPManager::TotalXPForNextLevel() const {
    const int level = CurrentLevel();
    if (level >= MaxLevel() || Config->XPForNextLevel.empty()) return 0;
    if (level < 0) return Config->XPForNextLevel.front();  // a corrupt stored level
    return Config->XPForNextLevel[static_cast<size_t>(level)];
}

int XPManager::XPMissingForNextLevel() const {
    if (IsMaxLevel()) return 0;
    const int total = TotalXPForNextLevel();
    return Save.Amount() >= total ? 0 : total - Save.Amount();
}

bool XPManager::CanLevelUp() const {
    // Missing XP is also 0 at the top level, so the level check is what stops the loop in AddXP
    // there.
    return CurrentLevel() < MaxLevel() && XPMissingForNextLevel() <= 0;
}

void XPManager::AddXP(int amount) {
    if (amount < 0) {
        // XP is only ever earned; a negative gain would leave a negative XP count behind.
        eng::Log::Error(fmt::format("AddXP called with negative amount {}; ignored", amount));
        return;
    }
    // Summed in 64 bits so a huge gain is capped at the int maximum instead of overflowing.
    const int64_t total = static_cast<int64_t>(Save.Amount()) + amount;
    Save.SetAmount(static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max())));
    while (CanLevelUp()) {
        // Paid before the level rises, because the threshold depends on the current level. With
        // thresholds 100 and 200, 350 XP at level 0 becomes 250 at level 1, then 50 at level 2,
        // the maximum.
        Save.SetAmount(Save.Amount() - TotalXPForNextLevel());
        DataManager::PlayerLevel().SetValue(DataManager::PlayerLevel().Value() + 1);
        OnLevelUp.Invoke();
    }
    OnXPChanged.Invoke(amount);
}

}  // namespace game
