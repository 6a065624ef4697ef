/*
 * Stands between the purchase manager and the store service, passing requests down and results up.
 * InitializePurchasing registers the offers and starts the service; until OnInitialized sets the
 * controller pointer, product lookups find nothing and prices use the fallback constants. Payments
 * arrive in ProcessPurchase, whose result tells the service whether the payment is finished, and
 * failures in OnPurchaseFailed. A restore uses the same ProcessPurchase with restoring_ turned on
 * as a counter.
 */
#include "game/shop/KorvanIAPAdapter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/shop/KorvanIAPManager.h"

namespace game {

namespace {
constexpr const char* kFallbackPriceText = "0.01$";
constexpr double kFallbackPrice = 0.01;
}  // namespace

KorvanIAPAdapter::KorvanIAPAdapter(KorvanIAPManager* owner, eng::StoreSettings settings)
    : manager(owner), service_(std::make_unique<eng::StoreService>(std::move(settings))) {}

// Offers that are null or have no id are skipped, and without a manager the service starts with an
// empty list. OnlyOnce decides the product type.
void KorvanIAPAdapter::InitializePurchasing() {
    std::vector<eng::ProductDefinition> products;
    if (manager) {
        for (const auto& config : manager->PurchaseConfigs) {
            if (!config || config->ID.empty()) continue;
            products.push_back({config->ID, config->OnlyOnce ? eng::ProductType::NonConsumable
                                                             : eng::ProductType::Consumable});
        }
    }
    service_->Initialize(std::move(products), this);
}

void KorvanIAPAdapter::OnInitialized() {
    // A second, non-owning pointer to service_; being non-null is what marks the store as started.
    m_StoreController = service_.get();
    if (manager) manager->OnInitializeSuccess();
}

void KorvanIAPAdapter::OnInitializeFailed(eng::InitializationFailureReason reason,
                                          const std::string& message) {
    eng::Log::Error(fmt::format("IAP initialization failed {} ({})",
                                eng::InitializationFailureReasonName(reason), message));
}

void KorvanIAPAdapter::Purchase(const std::string& id) {
    // Before the store has started the service itself refuses, which ends the purchase as
    // failed, so the waiting overlay never stays up.
    service_->InitiatePurchase(id);
}

eng::ProcessingResult KorvanIAPAdapter::ProcessPurchase(const eng::StoreTransaction& transaction) {
    if (!manager) return eng::ProcessingResult::Pending;  // nobody to grant it: keep it
    // The record is compared before and after, so a redelivered payment is not counted. A restore
    // that brings three payments, one already recorded, counts 2.
    const bool before = KorvanIAPManager::WasGranted(transaction.transactionId);
    const auto result = manager->ProcessTransaction(transaction);
    if (restoring_ >= 0 && !before && KorvanIAPManager::WasGranted(transaction.transactionId))
        ++restoring_;
    return result;
}

void KorvanIAPAdapter::OnPurchaseFailed(const std::string& productId,
                                        eng::PurchaseFailureReason reason,
                                        const std::string& message) {
    const std::string line = fmt::format(
        "Purchase failed - Product: '{}', Purchase failure reason: {}, Purchase "
        "failure details: {}",
        productId, eng::PurchaseFailureReasonName(reason), message);
    // A player closing the sheet is not a problem worth a warning on the console.
    if (reason == eng::PurchaseFailureReason::UserCancelled) {
        eng::Log::Info(line);
    } else {
        eng::Log::Warning(line);
    }
    if (manager) manager->OnPurchaseFailed();
}

void KorvanIAPAdapter::RestorePurchase(RestoreHandler done) {
    restoring_ = 0;
    service_->RestoreTransactions([this, done](bool success, const std::string& error) {
        // The count is taken and closed before `done` runs, so a purchase made by the handler
        // cannot add to it.
        const int granted = restoring_ < 0 ? 0 : restoring_;
        restoring_ = -1;
        if (success) {
            eng::Log::Info("Restore Successful");
        } else {
            eng::Log::Warning("Restore Failed with error: " + error);
        }
        if (done) done(success, granted);
    });
    restoring_ = -1;
}

const eng::StoreProduct* KorvanIAPAdapter::FindProduct(const std::string& id) const {
    return m_StoreController ? m_StoreController->FindProduct(id) : nullptr;
}

// A known product with an empty price string also gets the fallback text, while the numeric price
// below falls back only for an unknown product.
std::string KorvanIAPAdapter::GetLocalizedProductPriceString(const std::string& id) const {
    const eng::StoreProduct* product = FindProduct(id);
    if (!product || product->localizedPriceString.empty()) return kFallbackPriceText;
    return product->localizedPriceString;
}

double KorvanIAPAdapter::GetLocalizedProductPriceDouble(const std::string& id) const {
    const eng::StoreProduct* product = FindProduct(id);
    return product ? product->price : kFallbackPrice;
}

}  // namespace game
