#pragma once
// The five ways an offer is paid for.
#include <cstdint>
#include <string>

#include "game/shop/PurchaseConfig.h"
#include "game/shop/ShopEvents.h"

namespace game {

class FreePurchaseConfig : public PurchaseConfig {
  public:
    void DoPurchase(Callback callback, Callback onStep, const std::string& placement) override;
    std::string GetPrice() const override { return "Free"; }
};

// Paid with one of the two currencies: the balance must cover Price.
class CurrencyPurchaseConfig : public PurchaseConfig {
  public:
    int Price = 0;
    bool CanPurchase() const override { return Balance() >= Price; }
    void DoPurchase(Callback callback, Callback onStep, const std::string& placement) override;
    std::string GetPrice() const override { return std::to_string(Price); }
    std::string GetOldPrice() const override;
    std::string GetPriceIcon() const override { return CurrencyIcon(); }
    // Opens the shop on the section that sells this currency.
    void BackToCorrectShop() override;

  protected:
    virtual int Balance() const = 0;
    virtual void Spend(const std::string& placement) = 0;
    virtual std::string CurrencyIcon() const = 0;
    virtual ShopCategory CurrencySection() const = 0;
};

// Paid with gems.
class HardPurchaseConfig : public CurrencyPurchaseConfig {
  protected:
    int Balance() const override;
    void Spend(const std::string& placement) override;
    std::string CurrencyIcon() const override;
    ShopCategory CurrencySection() const override { return ShopCategory::Hard; }
};

// Paid with coins.
class SoftPurchaseConfig : public CurrencyPurchaseConfig {
  protected:
    int Balance() const override;
    void Spend(const std::string& placement) override;
    std::string CurrencyIcon() const override;
    ShopCategory CurrencySection() const override { return ShopCategory::Soft; }
};

// Paid through the store; the result arrives through ShopEvents::IAPDone.
class IAPPurchaseConfig : public PurchaseConfig {
  public:
    // What the local store charges (its console's price list); real stores ignore it.
    double StorePrice = 0.99;

    void DoPurchase(Callback callback, Callback onStep, const std::string& placement) override;
    std::string GetPrice() const override;
    std::string GetOldPrice() const override;
    int TransactionType() const override { return 2; }
    bool RegisterOnIAP() const override { return true; }
};

// Paid by watching RVCount rewarded videos, then locked for HoursDelay hours.
class RVPurchaseConfig : public PurchaseConfig {
  public:
    int RVCount = 1;
    float HoursDelay = 0;

    int RV_Done() const;
    void SetRV_Done(int count);
    // When the offer unlocks again (UTC seconds); now when nothing valid is stored.
    int64_t Reset_date() const;
    void SetReset_date(int64_t utcSeconds);

    bool CanPurchase() const override;
    void DoPurchase(Callback callback, Callback onStep, const std::string& placement) override;
    void OnRVDone(bool success);
    std::string GetPrice() const override;
    std::string GetPriceIcon() const override;
    int TransactionType() const override { return 1; }

  private:
    std::string CountKey() const { return "OB_RVPurchase_Amount_" + ID; }
    std::string ResetKey() const { return "OB_RVPur_Rst_" + ID; }
    Callback callback_;
    Callback onStep_;
};

}  // namespace game
