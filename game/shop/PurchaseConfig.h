#pragma once
// An offer the player can take in the shop, in the daily deals or from a reward button: what it
// grants (currencies, cards, chests, no adverts, every card) and how it is paid for. The base
// grants; each kind (free, gems, coins, store, rewarded videos) says how it is paid and priced.
#include <functional>
#include <memory>
#include <string>

namespace game {

class ChestConfig;
class DeckCardExampleConfig;

class PurchaseConfig : public std::enable_shared_from_this<PurchaseConfig> {
  public:
    using Callback = std::function<void()>;
    virtual ~PurchaseConfig() = default;

    std::string ID;  // store product id for store offers
    bool OnlyOnce = false;
    std::string PlayerPref;  // store key of the bought flag; empty: never stored
    std::shared_ptr<DeckCardExampleConfig> cardConfig;
    std::shared_ptr<DeckCardExampleConfig> overrideCardConfig;  // set at run time (daily deals)
    int CardAmount = 0;
    std::shared_ptr<ChestConfig> Chest;
    int ChestAmount = 0;
    bool ChestIgnoreLevel = false;  // open as for player level 100
    int SoftQuantity = 0;
    int HardQuantity = 0;
    bool HasNoAds = false;
    bool UnlockAllCards = false;  // one copy of every card chests can drop
    std::string Title;
    std::string Icon;  // art kit picture name
    int PercentOff = 0;

    std::shared_ptr<DeckCardExampleConfig> CardConfig() const {
        return overrideCardConfig ? overrideCardConfig : cardConfig;
    }
    void SetCardConfig(std::shared_ptr<DeckCardExampleConfig> card) {
        overrideCardConfig = std::move(card);
    }
    bool AlreadyBought() const;
    void SetAlreadyBought(bool bought);
    // An only-once offer can be bought while it is not bought yet.
    bool CanRepeatPurchase() const { return !OnlyOnce || !AlreadyBought(); }

    virtual void DoPurchase(Callback callback, Callback onStep, const std::string& placement);
    virtual bool CanPurchase() const { return true; }
    virtual std::string GetPrice() const { return {}; }
    virtual std::string GetOldPrice() const { return {}; }
    virtual std::string GetPriceIcon() const { return {}; }  // art kit picture name
    virtual void BackToCorrectShop() {}
    // AnalyticsHelper::CurrencyTransactionType: 0 gameplay, 1 rewarded video, 2 store.
    virtual int TransactionType() const { return 0; }
    virtual bool RegisterOnIAP() const { return false; }
};

using PurchasePtr = std::shared_ptr<PurchaseConfig>;

// "2d 05h", "3h 07min", "4min 09s", "9s" (the first rule that fits; `ignoreSeconds` stops at
// hours and minutes). Negative spans read as 0.
std::string ToTimerString(long long seconds, bool ignoreSeconds = false);

// The price before the discount, truncated: price / (1 - percentOff / 100) in single precision;
// the price itself at 100 % (no price before "free").
int PriceBeforeDiscount(int price, int percentOff);

}  // namespace game
