/*
 * Carries an offer from the buy request to the player's wallet, deck and chests. StartPurchase
 * notes the placement and passes the id to the adapter; the payment comes back through
 * ProcessTransaction, which finds the offer, grants it under a save hold, flushes and then reports
 * success. GrantOffer is shared with OnPurchaseSucceed, which works from an offer id alone and
 * keeps no transaction record. Analytics and rewards read lastPlacement during the grant, so
 * ReportSuccess clears it only afterwards.
 */
#include "game/shop/KorvanIAPManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "engine/tween/Tweens.h"
#include "game/cards/DeckManager.h"
#include "game/chests/ChestEvents.h"
#include "game/chests/ChestsManager.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"
#include "game/shop/KorvanIAPAdapter.h"
#include "game/shop/ShopContent.h"
#include "game/shop/ShopEvents.h"
#include "game/shop/ShopIcons.h"
#include "game/shop/StoreSheet.h"
#include "game/wallet/DataManager.h"

namespace game {

namespace {

// Real stores answer within a moment, never at once.
constexpr double kStoreStartSeconds = 0.3;
// A chest's reveal waits for the currency icons to land first.
constexpr float kChestRevealDelayAfterCurrency = 1.5f;

// Number of icons to fly, not the amount earned. The limits are strict: 500 gives 20 icons, 501
// gives 30, and a small amount such as 7 gets one icon per coin.
int SoftAnimIcons(int quantity) {
    if (quantity > 10000) return 70;
    if (quantity > 1000) return 50;
    if (quantity > 500) return 30;
    return std::min(quantity, 20);
}

// Same idea for gems: 100 gives 25 icons, 101 gives 50.
int HardAnimIcons(int quantity) {
    if (quantity > 100) return 50;
    return std::min(quantity, 25);
}

}  // namespace

KorvanIAPManager::KorvanIAPManager(std::vector<std::shared_ptr<IAPPurchaseConfig>> configs,
                                   std::optional<eng::StoreSettings> storeSettings)
    : PurchaseConfigs(std::move(configs)), storeSettings_(std::move(storeSettings)) {}

// Defined here because the unique_ptr needs the complete adapter type, which the header only
// forward-declares.
KorvanIAPManager::~KorvanIAPManager() = default;

void KorvanIAPManager::Awake() {
    const bool keep = transform().parent() == nullptr;
    // An instance that loses the claim gets no adapter, and claimed_ stays false so its OnDestroy
    // leaves the singleton alone.
    if (!eng::Singleton<KorvanIAPManager>::Claim(this, keep)) return;
    claimed_ = true;
    eng::StoreSettings settings;
    if (storeSettings_) {
        settings = *storeSettings_;
    } else {
        // The list must be filled before the loop below reads prices from it and before Init
        // registers it. Settings passed to the constructor skip this whole branch, so they must
        // bring their own prices.
        if (PurchaseConfigs.empty()) PurchaseConfigs = ShopContent::Current().StoreOffers();
        if (eng::Runtime* runtime = eng::Runtime::Current())
            settings.stateFile = runtime->options().dataDir / kStateFileName;
        settings.initDelaySeconds = kStoreStartSeconds;
        // Skips the same entries the adapter skips when it registers products.
        for (const auto& config : PurchaseConfigs) {
            if (!config || config->ID.empty()) continue;
            settings.prices[config->ID] = config->StorePrice;
            settings.titles[config->ID] = config->Title;
        }
    }
    iapAdapter = std::make_unique<KorvanIAPAdapter>(this, std::move(settings));
    iapAdapter->SetSheet(MakeDefaultStoreSheet());
    // Reads PurchaseConfigs once; an offer added to the list later is not registered with the
    // store.
    iapAdapter->Init();
}

void KorvanIAPManager::OnDestroy() {
    if (!claimed_) return;
    eng::Singleton<KorvanIAPManager>::Release(this);
    iapAdapter.reset();
}

std::string KorvanIAPManager::SoftIcon() {
    ChestsManager* chests = ChestsManager::Instance();
    return KitPictureOr(chests && chests->Config ? chests->Config->SoftIcon : "", "icon/coin");
}

std::string KorvanIAPManager::HardIcon() {
    ChestsManager* chests = ChestsManager::Instance();
    return KitPictureOr(chests && chests->Config ? chests->Config->HardIcon : "", "icon/gem");
}

// The placement is stored first because the grant reads it. IAPStart goes out before the adapter
// is called, so even a failure reported at once reaches listeners after the start.
void KorvanIAPManager::StartPurchase(const IAPPurchaseConfig& config,
                                     const std::string& placement) {
    eng::Log::Info("Buy" + config.ID + " from " + placement);
    lastPlacement = placement;
    if (!ShopEvents::IAPStart.Empty()) ShopEvents::IAPStart.Invoke();
    if (iapAdapter) {
        iapAdapter->Purchase(config.ID);
    } else {
        // Without an adapter no result will ever come back, so the purchase is ended here as
        // failed.
        OnPurchaseFailed();
    }
}

void KorvanIAPManager::OnInitializeSuccess() {
    if (!ShopEvents::OnIAPLoaded.Empty()) ShopEvents::OnIAPLoaded.Invoke();
}

// If two offers share an id, the first in the list wins.
std::shared_ptr<IAPPurchaseConfig> KorvanIAPManager::FindOffer(const std::string& id) const {
    for (const auto& config : PurchaseConfigs) {
        if (config && config->ID == id) return config;
    }
    return nullptr;
}

// Callers report success even when this returns early, so buying an owned only-once offer still
// ends as done. A repeatable offer is marked bought too, but the OnlyOnce test lets it through
// each time.
void KorvanIAPManager::GrantOffer(IAPPurchaseConfig& entry) {
    // A non-consumable already bought grants nothing again.
    if (entry.AlreadyBought() && entry.OnlyOnce) return;
    entry.SetAlreadyBought(true);
    // Logged before the rewards, so the event carries the player's level from before the grant.
    LogInAppEvent(entry);
    GiveRewards(entry);
}

// Nothing here remembers a transaction, so calling it twice for a repeatable offer grants twice.
// Store payments go through ProcessTransaction instead.
void KorvanIAPManager::OnPurchaseSucceed(const std::string& id) {
    auto entry = FindOffer(id);
    if (!entry) {
        OnPurchaseFailed();
        return;
    }
    GrantOffer(*entry);
    ReportSuccess();
}

void KorvanIAPManager::ReportSuccess() {
    // Cleared before the event, so a placement set by a listener survives.
    lastPlacement.clear();
    if (!ShopEvents::IAPDone.Empty()) ShopEvents::IAPDone.Invoke(true);
}

bool KorvanIAPManager::WasGranted(const std::string& transactionId) {
    return !transactionId.empty() &&
           eng::PreferencesStore::Get().GetInt(kGrantedKeyPrefix + transactionId, 0) == 1;
}

// If the game dies before the flush, no record exists and a redelivery grants in full. If it dies
// after the flush but before the store hears Complete, the redelivery finds the record and gives
// nothing more.
eng::ProcessingResult KorvanIAPManager::ProcessTransaction(
    const eng::StoreTransaction& transaction) {
    if (WasGranted(transaction.transactionId)) {
        // Delivered again (the store had not heard back, or a restore): granted before.
        ReportSuccess();
        return eng::ProcessingResult::Complete;
    }
    // Looked up before the hold opens, so an unknown product writes nothing to the save.
    auto entry = FindOffer(transaction.productId);
    if (!entry) {
        // Paid for, but no offer of this build grants it: the store keeps it rather than lose it.
        eng::Log::Error(fmt::format("Store delivered {} for '{}', which no offer sells",
                                    transaction.transactionId, transaction.productId));
        OnPurchaseFailed();
        return eng::ProcessingResult::Pending;
    }
    auto& store = eng::PreferencesStore::Get();
    {
        // The grant and the record of it reach the save file together or not at all, even when a
        // step of the grant flushes on its own.
        eng::PreferencesStore::CommitHold hold(store);
        // An only-once offer already bought gives no rewards here, yet the new transaction id is
        // still recorded and the payment completed.
        GrantOffer(*entry);
        // Must come before the flush, so that the record is written along with the rewards.
        store.SetInt(kGrantedKeyPrefix + transaction.transactionId, 1);
        store.Flush();
    }
    // Raised after the hold's scope has closed, so listeners hear of a finished commit rather than
    // a pending one.
    if (!OnGrantCommitted.Empty()) OnGrantCommitted.Invoke(transaction.transactionId);
    ReportSuccess();
    return eng::ProcessingResult::Complete;
}

// Unlike success, a failure keeps lastPlacement; the next StartPurchase overwrites it.
void KorvanIAPManager::OnPurchaseFailed() {
    if (!ShopEvents::IAPDone.Empty()) ShopEvents::IAPDone.Invoke(false);
}

void KorvanIAPManager::LogInAppEvent(const IAPPurchaseConfig& config) {
    EventProperties data = {{"source", lastPlacement.empty() ? "unknown" : lastPlacement},
                            {"level", GetCurrentGameplayLevel()},
                            {"playerLevel", GetCurrentLevel()},
                            {"type", config.ID}};
    // An offer without an id skips only this custom event; the purchase report below is still
    // sent.
    if (!config.ID.empty()) KorvanPackagesPelluxBridge::TrackCustomEvent("PurchaseDone", data);
    KorvanPackagesPelluxBridge::OnIAPPurchase(
        "USD", static_cast<int>(GetLocalizedProductPriceDouble(config.ID)), config.ID,
        lastPlacement);
}

// Hands out each part the offer has, independently of the others. It does not check whether the
// offer was bought before, so that test belongs to the caller. Currency goes first because the
// chest step needs to know whether icons are flying.
void KorvanIAPManager::GiveRewards(const PurchaseConfig& config) {
    const auto type = static_cast<CurrencyTransactionType>(config.TransactionType());
    // A payment delivered again at start-up has no screen it came from: the wallet's default
    // placement, rather than an empty one it would report as an error.
    const std::string source = lastPlacement.empty() ? "Default" : lastPlacement;
    bool currencyGranted = false;
    if (config.SoftQuantity > 0) {
        // The full amount is earned at once; the animation event carries only an icon count and
        // changes no balance.
        EarnSoft(config.SoftQuantity, source, type);
        currencyGranted = true;
        if (!ShopEvents::OnSoftAnim.Empty())
            ShopEvents::OnSoftAnim.Invoke(SoftAnimIcons(config.SoftQuantity));
    }
    if (config.HardQuantity > 0) {
        EarnHard(config.HardQuantity, source, type);
        currencyGranted = true;
        if (!ShopEvents::OnHardAnim.Empty())
            ShopEvents::OnHardAnim.Invoke(HardAnimIcons(config.HardQuantity));
    }
    if (config.HasNoAds) KorvanPackagesPelluxBridge::EnablePremium();
    DeckManager* deck = DeckManager::Instance();
    if (config.UnlockAllCards && deck && deck->Config) {
        // Ids are gathered first so that CollectCards never runs while the dictionary is being
        // walked.
        std::vector<std::string> ids;
        for (const auto& [id, card] : deck->Config->AllConfigsDic) {
            if (card && card->CanBeLooted()) ids.push_back(card->ID);
        }
        for (const auto& id : ids) deck->CollectCards(id, 1);
    }
    if (config.Chest) {
        ChestsManager* chests = ChestsManager::Instance();
        if (!chests) {
            eng::Log::Warning(
                fmt::format("Offer {}: no chest manager to open its chest", config.ID));
        } else {
            DeckManager::OnCardCollectStart("ShopChest", "IAP");
            // An offer that ignores the level opens its chest with 100 in place of the player's
            // level.
            const int level = config.ChestIgnoreLevel ? 100 : GetCurrentLevel();
            std::vector<ChestLoot> loots;
            // A ChestAmount of 0 or less still opens one chest.
            for (int i = 0; i < std::max(config.ChestAmount, 1); ++i)
                loots.push_back(chests->OpenChest(config.Chest, level));
            // The chests are already open at this point; only showing them can wait. The lambda
            // owns the loot because it may run long after this method has returned.
            auto reveal = [loots = std::move(loots)] {
                if (!ChestEvents::OnChestOpened.Empty())
                    ChestEvents::OnChestOpened.Invoke(loots, [] {});
            };
            if (currencyGranted) {
                // Unscaled time, so a paused or slowed game does not hold back the reveal.
                eng::Tweens::DelayedCall(kChestRevealDelayAfterCurrency, std::move(reveal),
                                         eng::UpdateMode::Unscaled);
            } else {
                reveal();
            }
        }
    }
    // The card is collected even without a deck; only the reward event needs the deck, a card
    // instance and a listener.
    if (auto card = config.CardConfig(); card && config.CardAmount > 0) {
        card->Collect(config.CardAmount, card->Rarity);
        if (deck) {
            if (auto instance = deck->GetCardInstance(card->ID);
                instance && !ShopEvents::OnSingleCardReward.Empty())
                ShopEvents::OnSingleCardReward.Invoke(*instance, config.CardAmount);
        }
    }
    // Raised last, once all parts are given, though a delayed chest reveal may still be waiting.
    if (!ShopEvents::OnDealBought.Empty()) ShopEvents::OnDealBought.Invoke(config.ID);
}

void KorvanIAPManager::EarnSoft(int amount, const std::string& source,
                                CurrencyTransactionType type) {
    ChestsManager::EarnSoft(amount, source, type);
}

void KorvanIAPManager::EarnHard(int amount, const std::string& source,
                                CurrencyTransactionType type) {
    ChestsManager::EarnHard(amount, source, type);
}

// Works without a manager: the spend goes through and only the placement note is skipped.
void KorvanIAPManager::SpendSoft(int amount, const std::string& source) {
    if (KorvanIAPManager* manager = Instance()) manager->lastPlacement = source;
    ChestsManager::SpendSoft(amount, source, CurrencyTransactionType::Gameplay);
}

void KorvanIAPManager::SpendHard(int amount, const std::string& source) {
    if (KorvanIAPManager* manager = Instance()) manager->lastPlacement = source;
    ChestsManager::SpendHard(amount, source, CurrencyTransactionType::Gameplay);
}

int KorvanIAPManager::GetSoft() {
    return ChestsManager::GetSoft();
}
int KorvanIAPManager::GetHard() {
    return ChestsManager::GetHard();
}
int KorvanIAPManager::GetCurrentGameplayLevel() {
    return ChestsManager::GetCurrentGameplayLevel();
}
int KorvanIAPManager::GetCurrentLevel() {
    return ChestsManager::GetPlayerLevel();
}

// Passes no handler, so the outcome of the restore appears only in the log.
void KorvanIAPManager::RestorePurchase() {
    if (iapAdapter) iapAdapter->RestorePurchase();
}

// Without an adapter this gives the same price the adapter uses for an unknown product.
double KorvanIAPManager::GetLocalizedProductPriceDouble(const std::string& id) const {
    return iapAdapter ? iapAdapter->GetLocalizedProductPriceDouble(id) : 0.01;
}

std::string KorvanIAPManager::GetLocalizedProductPriceString(const std::string& id) const {
    return iapAdapter ? iapAdapter->GetLocalizedProductPriceString(id) : "0.01$";
}

std::string KorvanIAPManager::GetProductCurrencyCode(const std::string& id) const {
    const eng::StoreProduct* product = iapAdapter ? iapAdapter->FindProduct(id) : nullptr;
    return product ? product->isoCurrencyCode : "USD";
}

// Also false before the store has started, since the adapter finds no product until then.
bool KorvanIAPManager::StoreKnowsProduct(const std::string& id) const {
    return iapAdapter && iapAdapter->FindProduct(id) != nullptr;
}

}  // namespace game
