#pragma once
// A local in-app store that behaves like a phone's: the application registers its products,
// the store starts asynchronously and then knows each product's localized price; a purchase shows
// the purchase sheet and ends in a transaction (success) or a failure (cancelled, declined,
// unavailable...). Restore delivers the owned non-consumables again.
//
// Nothing paid is ever lost. A confirmed payment is written to the store's own state file before
// the application hears of it, and stays in the pending queue until the application acknowledges
// it (ProcessPurchase answering Complete, or ConfirmPendingPurchase). Whatever is still pending is
// delivered again, with the same transaction id, when the store next starts, so an application
// that records the ids it has granted grants every payment exactly once even if the process dies
// at any point.
//
// Runs on the main thread: start-up completes in the frame loop's input stage after
// `initDelaySeconds` of real time (never inside Initialize itself, as on a phone).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/PurchaseSheet.h"
#include "engine/services/StoreTypes.h"

namespace eng {

class StoreListener {
  public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason,
                                    const std::string& message) = 0;
    virtual ProcessingResult ProcessPurchase(const StoreTransaction& transaction) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason,
                                  const std::string& message) = 0;
};

struct StoreSettings {
    // The store's own state (pending queue, owned non-consumables); empty keeps it in memory only.
    std::filesystem::path stateFile;
    double initDelaySeconds = 0;
    // What the store's console would hold: the price of each product in `currencyCode`. A
    // registered product without a price is unknown to the store.
    std::map<std::string, double> prices;
    std::map<std::string, std::string> titles;  // shown on the sheet; the id when absent
    std::string currencyCode = "USD";
    bool failInitialization = false;  // simulates a device without a store account
};

// Where a payment is on its way; reported to the progress observer (diagnostics and the tests
// that kill the process at each step).
enum class PurchaseProgress {
    Recorded,      // paid and written to the pending queue, not yet delivered
    Processed,     // the listener answered Complete; the acknowledgement is not yet written
    Acknowledged,  // removed from the pending queue on disk
};

class StoreService {
  public:
    using RestoreHandler = std::function<void(bool success, const std::string& error)>;
    using ProgressObserver = std::function<void(PurchaseProgress, const StoreTransaction&)>;

    explicit StoreService(StoreSettings settings);
    ~StoreService();
    StoreService(const StoreService&) = delete;
    StoreService& operator=(const StoreService&) = delete;

    // Registers the products and starts the store. Called once; `listener` must outlive the
    // service or be detached with Initialize's counterpart, the destructor.
    void Initialize(std::vector<ProductDefinition> products, StoreListener* listener);
    bool IsInitialized() const { return initialized_; }

    // Known once initialised; null for an unknown id or before.
    const StoreProduct* FindProduct(std::string_view id) const;
    const std::vector<StoreProduct>& Products() const { return products_; }

    void SetSheet(std::shared_ptr<PurchaseSheet> sheet) { sheet_ = std::move(sheet); }
    void SetProgressObserver(ProgressObserver observer) { observer_ = std::move(observer); }

    // Shows the sheet for `productId`; the outcome reaches the listener.
    void InitiatePurchase(const std::string& productId);
    bool PurchaseInProgress() const { return !inFlight_.empty(); }
    // Acknowledges a transaction the listener left pending.
    void ConfirmPendingPurchase(const std::string& transactionId);
    // Delivers every owned non-consumable again (flagged restored), then reports.
    void RestoreTransactions(RestoreHandler done);

    std::vector<StoreTransaction> PendingTransactions() const { return pending_; }
    bool Owns(std::string_view productId) const;

    // "$4.99", "4,99 €", "£4.99", "¥500"; other codes as "4.99 XYZ".
    static std::string FormatPrice(double price, std::string_view currencyCode);

  private:
    void Update();
    void CompleteInitialization();
    void Deliver(const StoreTransaction& transaction);
    void Acknowledge(const std::string& transactionId);
    void OnSheetAnswer(const std::string& productId, SheetAnswer answer);
    void Fail(const std::string& productId, PurchaseFailureReason reason,
              const std::string& message);
    void LoadState();
    bool SaveState(std::string* error = nullptr) const;
    std::string NewTransactionId();
    void Report(PurchaseProgress progress, const StoreTransaction& transaction);

    StoreSettings settings_;
    StoreListener* listener_ = nullptr;
    std::vector<ProductDefinition> definitions_;
    std::vector<StoreProduct> products_;
    std::shared_ptr<PurchaseSheet> sheet_;
    ProgressObserver observer_;
    bool started_ = false;
    bool initialized_ = false;
    double initDueAt_ = 0;
    int hookId_ = -1;
    std::string inFlight_;
    std::vector<StoreTransaction> pending_;
    std::vector<StoreTransaction> owned_;  // non-consumables, by their original transaction
    long long serial_ = 0;
    // Sheets may answer after the service is gone; they hold this weakly.
    std::shared_ptr<StoreService*> self_;
};

}  // namespace eng
