#pragma once
// Wraps the store service for the purchase manager: registers the store offers as products,
// starts purchases and restores, reads localized prices, and hands the store's results back.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/PurchaseSheet.h"
#include "engine/services/StoreService.h"

namespace game {

class KorvanIAPManager;

class KorvanIAPAdapter : public eng::StoreListener {
  public:
    KorvanIAPAdapter(KorvanIAPManager* manager, eng::StoreSettings settings);

    KorvanIAPManager* manager = nullptr;

    void Init() { InitializePurchasing(); }
    void InitializePurchasing();
    bool IsInitialized() const { return m_StoreController != nullptr; }
    eng::StoreService& Service() { return *service_; }

    void Purchase(const std::string& id);
    // `done` (optional) hears whether the restore worked and how many purchases came back as new
    // grants (0 when everything restored was already granted on this device).
    using RestoreHandler = std::function<void(bool success, int granted)>;
    void RestorePurchase(RestoreHandler done = {});
    std::string GetLocalizedProductPriceString(const std::string& id) const;
    double GetLocalizedProductPriceDouble(const std::string& id) const;
    const eng::StoreProduct* FindProduct(const std::string& id) const;
    void Destroy() {}

    // The sheet the game shows for store purchases (the desktop dialog unless replaced).
    void SetSheet(std::shared_ptr<eng::PurchaseSheet> sheet) { service_->SetSheet(sheet); }

    // eng::StoreListener
    void OnInitialized() override;
    void OnInitializeFailed(eng::InitializationFailureReason reason,
                            const std::string& message) override;
    eng::ProcessingResult ProcessPurchase(const eng::StoreTransaction& transaction) override;
    void OnPurchaseFailed(const std::string& productId, eng::PurchaseFailureReason reason,
                          const std::string& message) override;

  private:
    std::unique_ptr<eng::StoreService> service_;
    eng::StoreService* m_StoreController = nullptr;  // set once the store has started
    int restoring_ = -1;  // grants counted during a restore; -1 outside one
};

}  // namespace game
