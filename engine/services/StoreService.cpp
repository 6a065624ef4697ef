/*
 * Runs a local store: it builds a catalogue, takes purchases through a sheet and delivers them to
 * a listener until they are acknowledged. Initialize only schedules the start-up; a frame hook
 * completes it and then redelivers payments left pending by an earlier run. A purchase goes from
 * InitiatePurchase to the sheet, and its answer is recorded in the state file before the listener
 * hears of it. Pending and owned transactions and the serial number are what that file holds; it
 * is loaded in the constructor and rewritten after each purchase and acknowledgement.
 */
#include "engine/services/StoreService.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/DurableFile.h"

namespace eng {

std::string_view InitializationFailureReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

namespace {

using json = nlohmann::json;

// The restored flag is not saved; RestoreTransactions sets it on its own copies.
json ToJson(const std::vector<StoreTransaction>& list) {
    json out = json::array();
    for (const auto& t : list)
        out.push_back({{"transaction", t.transactionId}, {"product", t.productId}});
    return out;
}

// Entries without both ids are dropped: nothing can be delivered for them.
std::vector<StoreTransaction> FromJson(const json& list) {
    std::vector<StoreTransaction> out;
    if (!list.is_array()) return out;
    for (const auto& entry : list) {
        if (!entry.is_object()) continue;
        auto t = entry.find("transaction");
        auto p = entry.find("product");
        if (t == entry.end() || p == entry.end() || !t->is_string() || !p->is_string()) continue;
        out.push_back({t->get<std::string>(), p->get<std::string>(), false});
    }
    return out;
}

}  // namespace

// self_ holds a pointer to this object that callbacks reach through a weak_ptr. A sheet may answer
// after the store is destroyed; its callback then finds no live pointer and does nothing.
StoreService::StoreService(StoreSettings settings)
    : settings_(std::move(settings)), self_(std::make_shared<StoreService*>(this)) {
    LoadState();
}

StoreService::~StoreService() {
    if (hookId_ >= 0) FrameLoop::RemoveHook(hookId_);
    *self_ = nullptr;
}

// The listener is kept as a raw pointer and called in later frames, so it must stay alive as long
// as the store can call it. Even with no delay, start-up completes in the hook and not inside this
// call.
void StoreService::Initialize(std::vector<ProductDefinition> products, StoreListener* listener) {
    if (started_) {
        Log::Warning("Store: Initialize called twice; the first catalogue stays");
        return;
    }
    started_ = true;
    listener_ = listener;
    definitions_ = std::move(products);
    // A negative delay counts as 0. With 1.5 seconds and a clock at 4.0, the store is due at 5.5.
    initDueAt_ = Time::unscaledTime() + std::max(0.0, settings_.initDelaySeconds);
    std::weak_ptr<StoreService*> weak = self_;
    hookId_ = FrameLoop::AddHook(FrameStage::Input, [weak] {
        if (auto self = weak.lock(); self && *self) (*self)->Update();
    });
}

void StoreService::Update() {
    if (!started_ || initialized_ || Time::unscaledTime() < initDueAt_) return;
    // One start-up per service: the hook has done its work.
    if (hookId_ >= 0) FrameLoop::RemoveHook(hookId_);
    hookId_ = -1;
    CompleteInitialization();
}

// Products without an id or a price are skipped, and a missing title falls back to the id. If
// products were asked for and none remains, initialization fails; an empty request succeeds with
// an empty catalogue.
void StoreService::CompleteInitialization() {
    if (settings_.failInitialization) {
        started_ = false;  // a later Initialize may try again
        if (listener_)
            listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                          "no store account on this device");
        return;
    }
    products_.clear();
    for (const auto& definition : definitions_) {
        if (definition.id.empty()) continue;
        auto price = settings_.prices.find(definition.id);
        if (price == settings_.prices.end()) {
            Log::Warning(
                fmt::format("Store: product '{}' is not for sale in this store", definition.id));
            continue;
        }
        auto title = settings_.titles.find(definition.id);
        products_.push_back({definition.id, definition.type, price->second, settings_.currencyCode,
                             FormatPrice(price->second, settings_.currencyCode),
                             title != settings_.titles.end() ? title->second : definition.id});
    }
    if (products_.empty() && !definitions_.empty()) {
        if (listener_)
            listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                          "none of the registered products is for sale");
        return;
    }
    // Set before the listener is told, so that it can start a purchase from inside OnInitialized.
    initialized_ = true;
    if (listener_) listener_->OnInitialized();
    // Payments the application never acknowledged (it was closed or died) come back now.
    const auto pending = pending_;
    for (const auto& transaction : pending) Deliver(transaction);
}

const StoreProduct* StoreService::FindProduct(std::string_view id) const {
    for (const auto& product : products_) {
        if (product.id == id) return &product;
    }
    return nullptr;
}

bool StoreService::Owns(std::string_view productId) const {
    return std::any_of(owned_.begin(), owned_.end(),
                       [&](const StoreTransaction& t) { return t.productId == productId; });
}

// Without a listener the failure is dropped silently.
void StoreService::Fail(const std::string& productId, PurchaseFailureReason reason,
                        const std::string& message) {
    if (listener_) listener_->OnPurchaseFailed(productId, reason, message);
}

// The checks run in a fixed order and the first that fails decides the reason reported. An empty
// inFlight_ means that no sheet is open, so one purchase at a time can be waiting for an answer.
void StoreService::InitiatePurchase(const std::string& productId) {
    if (!initialized_) {
        Fail(productId, PurchaseFailureReason::PurchasingUnavailable, "the store is not ready");
        return;
    }
    if (!inFlight_.empty()) {
        Fail(productId, PurchaseFailureReason::ExistingPurchasePending,
             "another purchase is in progress");
        return;
    }
    const StoreProduct* product = FindProduct(productId);
    if (!product) {
        Fail(productId, PurchaseFailureReason::ProductUnavailable, "unknown product");
        return;
    }
    // Consumables can be bought repeatedly. A non-consumable counts as owned from the moment its
    // payment is recorded, even while its acknowledgement is still outstanding.
    if (product->type == ProductType::NonConsumable && Owns(productId)) {
        Fail(productId, PurchaseFailureReason::DuplicateTransaction, "already owned");
        return;
    }
    if (!sheet_) {
        Fail(productId, PurchaseFailureReason::PurchasingUnavailable, "no purchase sheet");
        return;
    }
    // Must be set before Show: a scripted sheet answers inside that call, and OnSheetAnswer
    // ignores an answer that does not match inFlight_.
    inFlight_ = productId;
    std::weak_ptr<StoreService*> weak = self_;
    sheet_->Show(*product, [weak, productId](SheetAnswer answer) {
        if (auto self = weak.lock(); self && *self) (*self)->OnSheetAnswer(productId, answer);
    });
}

void StoreService::OnSheetAnswer(const std::string& productId, SheetAnswer answer) {
    if (inFlight_ != productId) return;  // answered twice
    // Cleared before the listener is called, so that it can start the next purchase from its
    // failure or delivery callback.
    inFlight_.clear();
    if (answer == SheetAnswer::Cancel) {
        Fail(productId, PurchaseFailureReason::UserCancelled, "the player cancelled");
        return;
    }
    if (answer == SheetAnswer::Decline) {
        Fail(productId, PurchaseFailureReason::PaymentDeclined, "the payment was declined");
        return;
    }
    const StoreProduct* product = FindProduct(productId);
    if (!product) {
        Fail(productId, PurchaseFailureReason::ProductUnavailable, "unknown product");
        return;
    }
    // From here the order matters: record, save, then deliver. If the process dies after the save,
    // the transaction is still in the file and is delivered again at the next start; delivering
    // first could grant something the store has no record of.
    StoreTransaction transaction{NewTransactionId(), productId, false};
    pending_.push_back(transaction);
    if (product->type == ProductType::NonConsumable) owned_.push_back(transaction);
    std::string error;
    // Nothing is added to either list between the push and this point, so the last entries are the
    // ones to take back. The serial number is not rolled back, so the failed id's number is not
    // used again in this run.
    if (!SaveState(&error)) {
        // Nothing is charged for a payment the store could not record.
        pending_.pop_back();
        if (product->type == ProductType::NonConsumable) owned_.pop_back();
        Log::Error(
            fmt::format("Store: the purchase of '{}' could not be recorded: {}", productId, error));
        Fail(productId, PurchaseFailureReason::Unknown, "the purchase could not be recorded");
        return;
    }
    Report(PurchaseProgress::Recorded, transaction);
    Deliver(transaction);
}

// A result other than Complete leaves the transaction pending until ConfirmPendingPurchase is
// called with its id, or until it is delivered again at the next start. Without a listener it
// stays pending too.
void StoreService::Deliver(const StoreTransaction& transaction) {
    if (!listener_) return;
    if (listener_->ProcessPurchase(transaction) == ProcessingResult::Complete) {
        Report(PurchaseProgress::Processed, transaction);
        Acknowledge(transaction.transactionId);
    }
}

void StoreService::ConfirmPendingPurchase(const std::string& transactionId) {
    Acknowledge(transactionId);
}

// Ends the redelivery of one payment by removing it from pending_; a non-consumable stays in
// owned_. An unknown id is ignored, so acknowledging twice does no harm.
void StoreService::Acknowledge(const std::string& transactionId) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const StoreTransaction& t) {
        return t.transactionId == transactionId;
    });
    if (it == pending_.end()) return;  // restored or already acknowledged
    // Copied because the erase destroys the entry, while the report below still needs it.
    const StoreTransaction transaction = *it;
    pending_.erase(it);
    std::string error;
    // On failure the entry is gone from memory but still in the file. The next successful save of
    // any kind writes the shorter list, so it comes back only if none succeeds before the store is
    // next started.
    if (!SaveState(&error)) {
        // The application has it; delivering it again at the next start is harmless for an
        // application that records the ids it granted.
        Log::Error(fmt::format("Store: the acknowledgement of {} could not be written: {}",
                               transactionId, error));
        return;
    }
    Report(PurchaseProgress::Acknowledged, transaction);
}

// Replays owned purchases under their original transaction ids, marked as restored. The listener's
// result is not used, since these entries come from owned_ and need no acknowledgement. The done
// handler runs after the last one, still inside this call.
void StoreService::RestoreTransactions(RestoreHandler done) {
    if (!initialized_) {
        if (done) done(false, "the store is not ready");
        return;
    }
    // The loop uses a copy because the listener may buy something during it, which could add to
    // owned_.
    const auto owned = owned_;
    for (auto transaction : owned) {
        transaction.restored = true;
        if (listener_) listener_->ProcessPurchase(transaction);
    }
    if (done) done(true, {});
}

// NaN, infinite and negative prices are shown as zero. The currency decides symbol, position and
// decimals: 4.99 in EUR becomes "4,99 €", 120 in JPY becomes "¥120", and 9.9 in an unlisted
// currency such as CHF becomes "9.90 CHF". Thousands are not separated.
std::string StoreService::FormatPrice(double price, std::string_view currencyCode) {
    if (!std::isfinite(price) || price < 0) price = 0;
    if (currencyCode == "USD") return fmt::format("${:.2f}", price);
    if (currencyCode == "GBP") return fmt::format("£{:.2f}", price);
    if (currencyCode == "JPY") return fmt::format("¥{:.0f}", price);
    if (currencyCode == "EUR") {
        std::string text = fmt::format("{:.2f}", price);
        std::replace(text.begin(), text.end(), '.', ',');
        return text + " €";
    }
    return fmt::format("{:.2f} {}", price, currencyCode);
}

std::string StoreService::NewTransactionId() {
    // Unique on this device: a serial kept in the state file, plus the clock and a random part so
    // ids stay distinct even after the state file was lost.
    static std::random_device device;
    // The new value reaches the file with the SaveState that follows in OnSheetAnswer. With a
    // clock of 12345, serial 7 and random value 42 the id is "LS-0000012345-000007-0000002a"; the
    // widths are minimums, so larger numbers are not cut.
    ++serial_;
    return fmt::format("LS-{:010d}-{:06d}-{:08x}", WallClock::NowUtcSeconds(), serial_,
                       static_cast<unsigned>(device()));
}

void StoreService::Report(PurchaseProgress progress, const StoreTransaction& transaction) {
    if (observer_) observer_(progress, transaction);
}

// A missing file is the normal first start and is not logged. After each early return the store
// carries on with empty lists.
void StoreService::LoadState() {
    if (settings_.stateFile.empty()) return;
    std::string error;
    auto text = DurableFile::Read(settings_.stateFile, &error);
    if (!text) {
        if (error != "missing")
            Log::Error(
                fmt::format("Store: cannot read {}: {}", settings_.stateFile.string(), error));
        return;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is handled here
    // together with valid JSON that is not an object. Moving the file keeps its contents, which
    // the next save would otherwise replace.
    json state = json::parse(*text, nullptr, false);
    if (state.is_discarded() || !state.is_object()) {
        auto aside = DurableFile::MoveAside(settings_.stateFile);
        Log::Error(fmt::format("Store: {} is damaged; moved to {}", settings_.stateFile.string(),
                               aside.string()));
        return;
    }
    // Each part is optional: a missing or wrongly typed entry keeps its default, and FromJson
    // returns an empty list for anything but an array.
    if (auto s = state.find("serial"); s != state.end() && s->is_number_integer())
        serial_ = s->get<long long>();
    if (auto p = state.find("pending"); p != state.end()) pending_ = FromJson(*p);
    if (auto o = state.find("owned"); o != state.end()) owned_ = FromJson(*o);
}

bool StoreService::SaveState(std::string* error) const {
    // Without a state file saving counts as a success, so purchases work but last only as long as
    // this object.
    if (settings_.stateFile.empty()) return true;
    json state = {{"version", 1},
                  {"serial", serial_},
                  {"pending", ToJson(pending_)},
                  {"owned", ToJson(owned_)}};
    return DurableFile::Write(settings_.stateFile, state.dump(1), error);
}

}  // namespace eng
