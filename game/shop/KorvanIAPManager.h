#pragma once
// The one place where offers are granted, and where store purchases start and end. Owns the
// adapter over the store service, and passes wallet operations through, noting the placement
// (the screen a purchase came from) for analytics.
//
// A store payment is granted exactly once, even if the game dies at any moment: the grant and
// the record of its transaction id are committed to the save together, durably, before the store
// is told the payment was handled; a transaction whose id is recorded grants nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/services/StoreService.h"
#include "game/shop/PurchaseKinds.h"
#include "game/wallet/AnalyticsHelper.h"

namespace game {

class KorvanIAPAdapter;

class KorvanIAPManager : public eng::Component {
  public:
    using CurrencyTransactionType = AnalyticsHelper::CurrencyTransactionType;
    static constexpr const char* kGrantedKeyPrefix = "OB_IAP_Tx_";
    static constexpr const char* kStateFileName = "store.json";

    // Without settings (the game) the offers are the shop content's store offers when none are
    // given, and the store keeps its state in the data folder's "store.json", charging the
    // offers' StorePrice.
    explicit KorvanIAPManager(std::vector<std::shared_ptr<IAPPurchaseConfig>> configs = {},
                              std::optional<eng::StoreSettings> storeSettings = std::nullopt);
    ~KorvanIAPManager() override;

    static KorvanIAPManager* Instance() { return eng::Singleton<KorvanIAPManager>::Instance(); }

    std::vector<std::shared_ptr<IAPPurchaseConfig>> PurchaseConfigs;
    std::string RVIcon = "icon/video";
    std::string lastPlacement;

    KorvanIAPAdapter* Adapter() { return iapAdapter.get(); }
    // The chest configuration's currency icons.
    static std::string SoftIcon();
    static std::string HardIcon();

    void StartPurchase(const IAPPurchaseConfig& config, const std::string& placement);
    void SetPlacement(const std::string& placement) { lastPlacement = placement; }
    void OnInitializeSuccess();
    // Grants the store offer `id` (unless it is an only-once offer already bought) and reports
    // success; an id of no offer reports failure.
    void OnPurchaseSucceed(const std::string& id);
    // A payment delivered by the store: granted once per transaction id, committed durably.
    // Pending when no offer has the product (kept by the store rather than lost).
    eng::ProcessingResult ProcessTransaction(const eng::StoreTransaction& transaction);
    void OnPurchaseFailed();
    void LogInAppEvent(const IAPPurchaseConfig& config);
    void GiveRewards(const PurchaseConfig& config);
    static bool WasGranted(const std::string& transactionId);

    static void EarnSoft(int amount, const std::string& source, CurrencyTransactionType type);
    static void EarnHard(int amount, const std::string& source, CurrencyTransactionType type);
    static void SpendSoft(int amount, const std::string& source);
    static void SpendHard(int amount, const std::string& source);
    static int GetSoft();
    static int GetHard();
    static int GetCurrentGameplayLevel();
    static int GetCurrentLevel();

    void RestorePurchase();
    double GetLocalizedProductPriceDouble(const std::string& id) const;
    std::string GetLocalizedProductPriceString(const std::string& id) const;
    // "USD" until the store knows the product.
    std::string GetProductCurrencyCode(const std::string& id) const;
    bool StoreKnowsProduct(const std::string& id) const;
    void DoVibrate() {}
    void DoCollectSound() {}

    // A store payment's grant reached the save durably (transaction id); the store is told next.
    static inline eng::Event<const std::string&> OnGrantCommitted;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<IAPPurchaseConfig> FindOffer(const std::string& id) const;
    void GrantOffer(IAPPurchaseConfig& entry);
    void ReportSuccess();
    std::unique_ptr<KorvanIAPAdapter> iapAdapter;
    std::optional<eng::StoreSettings> storeSettings_;
    bool claimed_ = false;
};

}  // namespace game
