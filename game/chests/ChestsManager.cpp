/*
 * Rolls chests and hands their loot to the player, and forwards currency and XP changes to the
 * wallet and XP managers. GenerateChest gathers the currency configs and the card catalogue for
 * RollChest; OpenChest calls it and then collects each loot; OpenDefaultChest adds the collection
 * start notice and the opened event around that. Awake has to load Config before any of these are
 * used, as they read the values Load fills in.
 */
#include "game/chests/ChestsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "game/cards/DeckManager.h"
#include "game/chests/ChestEvents.h"
#include "game/chests/ChestRoll.h"
#include "game/content/Content.h"
#include "game/progression/XPManager.h"
#include "game/wallet/DataManager.h"

namespace game {

ChestsManager::ChestsManager(std::shared_ptr<ChestsGlobalConfig> config)
    : Config(std::move(config)), random_(std::make_shared<EngineLootRandom>()) {}

void ChestsManager::Awake() {
    // Only a root object asks to be kept; one with a parent passes false.
    const bool keep = transform().parent() == nullptr;
    // An instance that fails to claim the singleton stops here, with its config not loaded.
    if (!eng::Singleton<ChestsManager>::Claim(this, keep)) return;
    if (!Config) Config = Content::Current().Chests;
    Config->Load();
}

void ChestsManager::OnDestroy() {
    eng::Singleton<ChestsManager>::Release(this);
}

ChestLoot ChestsManager::OpenChest(const std::shared_ptr<ChestConfig>& config, int playerLevel) {
    ChestLoot chest = GenerateChest(config, playerLevel);
    for (const auto& loot : chest.Loots) {
        if (loot.Config) loot.Config->Collect(loot.Amount, loot.Rarity);
    }
    return chest;
}

ChestLoot ChestsManager::GenerateChest(const std::shared_ptr<ChestConfig>& config, int level) {
    ChestRollContext context;
    context.Soft = Config->SoftConfig;
    context.Hard = Config->HardConfig;
    context.LootUpgradePercent = Config->LootUpgradePercent;
    // The context holds a bare pointer to this local list, so it must outlive the RollChest call.
    // Without a deck config the pointer stays null and the chest rolls currency only.
    std::vector<std::shared_ptr<DeckCardExampleConfig>> catalogue;
    if (DeckManager* deck = DeckManager::Instance(); deck && deck->Config) {
        for (const auto& [id, card] : deck->Config->AllConfigsDic) catalogue.push_back(card);
        context.Cards = &catalogue;
    }
    return RollChest(config, level, context, *random_);
}

std::shared_ptr<ChestConfig> ChestsManager::GetConfigFromID(const std::string& ID) const {
    if (ID.empty()) return nullptr;
    // IDs match in any letter case because Load stores the keys lower-cased too.
    auto it = Config->Configs.find(ToLower(ID));
    if (it == Config->Configs.end()) {
        eng::Log::Error(
            fmt::format("Asked for chest ID : {} that doesn't exist in the Config list", ID));
        return nullptr;
    }
    return it->second;
}

void ChestsManager::OpenDefaultChest(std::function<void()> callback) {
    // Comes before OpenChest because that call already collects the cards.
    DeckManager::OnCardCollectStart("DefaultChest", "gameplay");
    ChestLoot chest = OpenChest(Config->DefaultChest, GetPlayerLevel());
    // The callback travels with the event; it is not called here, so without a listener it does
    // not run.
    if (!ChestEvents::OnChestOpened.Empty())
        ChestEvents::OnChestOpened.Invoke({chest}, std::move(callback));
}

bool ChestsManager::ChestAvailable() const {
    const int g = GetCurrentGameplayLevel();
    if (g < Config->FirstChestLevel) return false;
    const int last = eng::PreferencesStore::Get().GetInt(kLastChestKey, 0);
    // A chest is due ChestDelay levels after the last one: with a delay of 2 and a last chest at
    // 10, from level 12 on. A delay of 0 or less counts as 1, so the same level cannot give two.
    // With nothing stored, last is 0 and FirstChestLevel sets the start.
    return g >= std::max(Config->ChestDelay, 1) + last;
}

int ChestsManager::GetPlayerLevel() {
    return DataManager::PlayerLevel().Value();
}
int ChestsManager::GetCurrentGameplayLevel() {
    return DataManager::GameplayLevel().Value();
}

namespace {
// Earn and Spend take what the player gains or pays; a negative amount would turn a spend into a
// grant (or an earn into a charge), so it is refused.
bool CheckAmount(int amount, const char* operation, const std::string& source) {
    if (amount >= 0) return true;
    eng::Log::Error(fmt::format("{} called with negative amount {} from {}; ignored", operation,
                                amount, source));
    return false;
}
}  // namespace

void ChestsManager::EarnSoft(int amount, const std::string& source, CurrencyTransactionType type) {
    if (CheckAmount(amount, "EarnSoft", source)) DataManager::AddSoft(amount, source, type);
}

void ChestsManager::SpendSoft(int amount, const std::string& source, CurrencyTransactionType type) {
    // The wallet has one signed add, so spending passes the negated amount. CheckAmount has ruled
    // out negatives by then, which also means the negation cannot overflow.
    if (CheckAmount(amount, "SpendSoft", source)) DataManager::AddSoft(-amount, source, type);
}

int ChestsManager::GetSoft() {
    return DataManager::Soft();
}

void ChestsManager::EarnHard(int amount, const std::string& source, CurrencyTransactionType type) {
    if (CheckAmount(amount, "EarnHard", source)) DataManager::AddHard(amount, source, type);
}

void ChestsManager::SpendHard(int amount, const std::string& source, CurrencyTransactionType type) {
    // The balance is not compared here; FinishWithHardCurrency checks GetHard against the price
    // before it calls this.
    if (CheckAmount(amount, "SpendHard", source)) DataManager::AddHard(-amount, source, type);
}

int ChestsManager::GetHard() {
    return DataManager::Hard();
}

void ChestsManager::EarnXP(int amount) {
    if (XPManager* xp = XPManager::Instance()) {
        xp->AddXP(amount);
    } else {
        eng::Log::Warning(fmt::format("No XPManager: {} XP not granted", amount));
    }
}

}  // namespace game
