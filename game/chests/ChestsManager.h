#pragma once
// Opens chests (rolls their contents for a player level and grants them) and is the single door
// through which the rest of the game earns and spends coins and gems and earns XP.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "game/chests/ChestLoot.h"
#include "game/chests/ChestsGlobalConfig.h"
#include "game/chests/LootRandom.h"
#include "game/wallet/AnalyticsHelper.h"

namespace game {

class ChestsManager : public eng::Component {
  public:
    using CurrencyTransactionType = AnalyticsHelper::CurrencyTransactionType;
    static constexpr const char* kLastChestKey = "OB_LAST_CHEST";

    // Without a config the loaded content's chest config is used.
    explicit ChestsManager(std::shared_ptr<ChestsGlobalConfig> config = nullptr);

    static ChestsManager* Instance() { return eng::Singleton<ChestsManager>::Instance(); }

    std::shared_ptr<ChestsGlobalConfig> Config;

    // Rolls and grants: currencies to the wallet, cards to the collection. Raises no event.
    ChestLoot OpenChest(const std::shared_ptr<ChestConfig>& config, int playerLevel);
    // Rolls without granting.
    ChestLoot GenerateChest(const std::shared_ptr<ChestConfig>& config, int level);
    std::shared_ptr<ChestConfig> GetConfigFromID(const std::string& ID) const;
    void OpenDefaultChest(std::function<void()> callback);
    bool ChestAvailable() const;

    // The draws of GenerateChest; the engine's global source unless replaced (tests, reports).
    void SetRandom(std::shared_ptr<LootRandom> random) { random_ = std::move(random); }

    static int GetPlayerLevel();
    static int GetCurrentGameplayLevel();
    static void EarnSoft(int amount, const std::string& source, CurrencyTransactionType type);
    static void SpendSoft(int amount, const std::string& source, CurrencyTransactionType type);
    static int GetSoft();
    static void EarnHard(int amount, const std::string& source, CurrencyTransactionType type);
    static void SpendHard(int amount, const std::string& source, CurrencyTransactionType type);
    static int GetHard();
    static void EarnXP(int amount);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<LootRandom> random_;
};

}  // namespace game
