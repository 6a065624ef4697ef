#pragma once
// The vocabulary of the local in-app store: products, transactions and the reasons a purchase or
// the store's start-up can fail. Names follow the phone stores' own, so code written against this
// store reads the same as code written against theirs.
#include <string>
#include <string_view>

namespace eng {

enum class ProductType { Consumable = 0, NonConsumable = 1 };

// What the application registers: the product id and how the store treats it.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// A product as the store knows it once started: its price in the player's currency.
struct StoreProduct {
    std::string id;
    ProductType type = ProductType::Consumable;
    double price = 0;                  // in units of the currency, e.g. 4.99
    std::string isoCurrencyCode;       // "USD"
    std::string localizedPriceString;  // "$4.99"
    std::string title;                 // what the purchase sheet names
};

// One payment. The id is unique across every run of the store on this device; a restored
// non-consumable comes back with the id of its original purchase.
struct StoreTransaction {
    std::string transactionId;
    std::string productId;
    bool restored = false;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,  // the store is not ready
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,  // a non-consumable already owned
    Unknown
};

// The listener's answer to a delivered transaction. Complete acknowledges it (the store forgets
// it); Pending keeps it in the store's queue, delivered again at the next start until confirmed.
enum class ProcessingResult { Complete, Pending };

std::string_view InitializationFailureReasonName(InitializationFailureReason reason);
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);

}  // namespace eng
