/*
 * Carries out the payment for each kind of offer and builds the price texts shown for it. Free and
 * currency offers finish inside DoPurchase, while store and video offers start something there
 * whose outcome comes later. A store offer hands itself to the purchase manager. A video offer
 * keeps its progress and unlock time in the preferences store under keys made from its ID, so both
 * outlast the object.
 */
#include "game/shop/PurchaseKinds.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/StoreService.h"
#include "engine/store/PreferencesStore.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"
#include "game/shop/KorvanIAPManager.h"
#include "game/shop/ShopEvents.h"

namespace game {

void FreePurchaseConfig::DoPurchase(Callback callback, Callback, const std::string&) {
    if (callback) callback();
}

void CurrencyPurchaseConfig::DoPurchase(Callback callback, Callback, const std::string& placement) {
    // The currency is taken before the callback runs. The balance is not compared here, so
    // CanPurchase has to be asked first.
    Spend(placement);
    if (callback) callback();
}

std::string CurrencyPurchaseConfig::GetOldPrice() const {
    return std::to_string(PriceBeforeDiscount(Price, PercentOff));
}

void CurrencyPurchaseConfig::BackToCorrectShop() {
    // The shop is opened before the scroll is raised, so a listener that subscribes while the shop
    // opens still gets the scroll.
    if (!ShopEvents::OnShopView.Empty()) ShopEvents::OnShopView.Invoke(true);
    if (!ShopEvents::OnScrollShopCategory.Empty())
        ShopEvents::OnScrollShopCategory.Invoke(CurrencySection(), true);
}

int HardPurchaseConfig::Balance() const {
    return KorvanIAPManager::GetHard();
}
void HardPurchaseConfig::Spend(const std::string& placement) {
    KorvanIAPManager::SpendHard(Price, placement);
}
std::string HardPurchaseConfig::CurrencyIcon() const {
    return KorvanIAPManager::HardIcon();
}

int SoftPurchaseConfig::Balance() const {
    return KorvanIAPManager::GetSoft();
}
void SoftPurchaseConfig::Spend(const std::string& placement) {
    KorvanIAPManager::SpendSoft(Price, placement);
}
std::string SoftPurchaseConfig::CurrencyIcon() const {
    return KorvanIAPManager::SoftIcon();
}

// Neither callback is kept or called: code that waits for the end of a store purchase has to
// listen to IAPDone.
void IAPPurchaseConfig::DoPurchase(Callback, Callback, const std::string& placement) {
    if (KorvanIAPManager* manager = KorvanIAPManager::Instance()) {
        manager->StartPurchase(*this, placement);
        return;
    }
    // No store at all: the purchase ends at once, as a failed one.
    eng::Log::Warning("Buy" + ID + ": no purchase manager");
    if (!ShopEvents::IAPDone.Empty()) ShopEvents::IAPDone.Invoke(false);
}

std::string IAPPurchaseConfig::GetPrice() const {
    KorvanIAPManager* manager = KorvanIAPManager::Instance();
    return manager ? manager->GetLocalizedProductPriceString(ID) : "0.01$";
}

std::string IAPPurchaseConfig::GetOldPrice() const {
    KorvanIAPManager* manager = KorvanIAPManager::Instance();
    // Without a store price there is nothing to discount from: the price stands alone.
    if (PercentOff == 100 || !manager || !manager->StoreKnowsProduct(ID)) return GetPrice();
    const double price = manager->GetLocalizedProductPriceDouble(ID);
    if (price == -1) return GetPrice();
    // 4.99 at 50 % off gives 9.98, which is cut to 9 and shown as 9.99. The 100 % case has already
    // returned, so the divisor is not zero.
    const double old = price / (1.0 - PercentOff / 100.0);
    // Store prices end in .99: the pre-discount price is shown the same way.
    return eng::StoreService::FormatPrice(static_cast<double>(static_cast<long long>(old)) + 0.99,
                                          manager->GetProductCurrencyCode(ID));
}

int RVPurchaseConfig::RV_Done() const {
    return eng::PreferencesStore::Get().GetInt(CountKey(), 0);
}

void RVPurchaseConfig::SetRV_Done(int count) {
    eng::PreferencesStore::Get().SetInt(CountKey(), count);
}

int64_t RVPurchaseConfig::Reset_date() const {
    const std::string text = eng::PreferencesStore::Get().GetString(ResetKey(), "0");
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Missing, zero and malformed text such as "12x" all read as now, which CanPurchase counts as
    // unlocked.
    if (error != std::errc{} || end != text.data() + text.size() || value == 0)
        return eng::WallClock::NowUtcSeconds();
    return value;
}

void RVPurchaseConfig::SetReset_date(int64_t utcSeconds) {
    eng::PreferencesStore::Get().SetString(ResetKey(), std::to_string(utcSeconds));
}

bool RVPurchaseConfig::CanPurchase() const {
    return Reset_date() <= eng::WallClock::NowUtcSeconds();
}

void RVPurchaseConfig::DoPurchase(Callback callback, Callback onStep, const std::string&) {
    callback_ = std::move(callback);
    onStep_ = std::move(onStep);
    if (!KorvanPackagesPelluxBridge::AreAdsImplemented()) {
        eng::Log::Error("No Orbaltpellux, RV System not implemented");
        return;
    }
    // The video may outlive the offer, for instance when the catalogue is replaced meanwhile. A
    // weak pointer lets the result be dropped then instead of reaching a destroyed object. It
    // needs the offer to be owned by a shared_ptr; otherwise it is empty and no result arrives.
    std::weak_ptr<PurchaseConfig> weak = weak_from_this();
    KorvanPackagesPelluxBridge::ShowRewardedVideo(
        [weak](bool success) {
            if (auto self = std::static_pointer_cast<RVPurchaseConfig>(weak.lock()))
                self->OnRVDone(success);
        },
        "RVPurchase" + ID);
}

void RVPurchaseConfig::OnRVDone(bool success) {
    if (!success) return;
    const int done = RV_Done() + 1;
    SetRV_Done(done);
    // With RVCount 3, the first two videos store 1 and 2 and call onStep_. The third clears the
    // count, locks the offer (HoursDelay 0.5 adds 1800 s) and calls callback_. A failed video
    // leaves the count as it was.
    if (done < RVCount) {
        if (onStep_) onStep_();
        return;
    }
    SetRV_Done(0);
    SetReset_date(eng::WallClock::NowUtcSeconds() + static_cast<int64_t>(HoursDelay * 3600.0));
    if (callback_) callback_();
}

std::string RVPurchaseConfig::GetPrice() const {
    if (CanPurchase()) {
        if (RVCount < 2) return "FREE!";
        return std::to_string(RV_Done()) + "/" + std::to_string(RVCount);
    }
    return ToTimerString(Reset_date() - eng::WallClock::NowUtcSeconds());
}

std::string RVPurchaseConfig::GetPriceIcon() const {
    KorvanIAPManager* manager = KorvanIAPManager::Instance();
    return manager ? manager->RVIcon : std::string();
}

}  // namespace game
