/*
 * Drives the store through purchases, restarts and damaged files with a scripted payment sheet and
 * a listener that records callbacks. A launch is a new StoreService over the same store.json, so
 * destroying one and launching the next plays an application restart: only what reached the file
 * carries over. A store sells nothing until the runtime has run and IsInitialized turns true, so
 * tests call StartUp before a purchase that should succeed. Results are checked straight after
 * InitiatePurchase, which means the sheet's answer and the listener's callbacks must arrive before
 * that call returns.
 */
#include "engine/services/StoreService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/services/DurableFile.h"
#include "tests/support/TestRuntime.h"

namespace {

using eng::PurchaseFailureReason;
using eng::SheetAnswer;
using eng::StoreService;
using eng::StoreTransaction;

struct Failure {
    std::string product;
    PurchaseFailureReason reason;
};

// Keeps callbacks in arrival order and gives every purchase the same answer. Complete finishes the
// transaction at once; Pending leaves it in PendingTransactions until it is confirmed or a later
// launch delivers it to a listener that completes it.
class RecordingListener : public eng::StoreListener {
  public:
    int initialized = 0;
    int initFailed = 0;
    std::vector<StoreTransaction> delivered;
    std::vector<Failure> failures;
    eng::ProcessingResult answer = eng::ProcessingResult::Complete;

    void OnInitialized() override { ++initialized; }
    void OnInitializeFailed(eng::InitializationFailureReason, const std::string&) override {
        ++initFailed;
    }
    eng::ProcessingResult ProcessPurchase(const StoreTransaction& t) override {
        // Stored as a copy, so ids can still be compared after the store that delivered them is
        // destroyed.
        delivered.push_back(t);
        return answer;
    }
    void OnPurchaseFailed(const std::string& id, PurchaseFailureReason reason,
                          const std::string&) override {
        failures.push_back({id, reason});
    }
};

class StoreServiceTest : public ::testing::Test {
  protected:
    // The tables differ on purpose-built points: "noads" has a price but no title, and "unpriced",
    // registered in Launch, has neither. The first test depends on both gaps.
    eng::StoreSettings Settings(double delay = 0) {
        eng::StoreSettings settings;
        settings.stateFile = runtime.dataDir() / "store.json";
        settings.initDelaySeconds = delay;
        settings.prices = {{"gems", 4.99}, {"noads", 2.99}};
        settings.titles = {{"gems", "Chest of Gems"}};
        return settings;
    }
    // A store as a new launch of the application starts it.
    std::unique_ptr<StoreService> Launch(RecordingListener& listener, double delay = 0) {
        auto store = std::make_unique<StoreService>(Settings(delay));
        store->SetSheet(sheet);
        // The store receives the listener's address, so tests declare the listener first and the
        // store, destroyed in reverse order, goes before it.
        store->Initialize({{"gems", eng::ProductType::Consumable},
                           {"noads", eng::ProductType::NonConsumable},
                           {"unpriced", eng::ProductType::Consumable}},
                          &listener);
        return store;
    }
    // Needed even with a zero delay, because a store is still unstarted when Launch returns: a
    // restore requested at that point is refused.
    void StartUp(StoreService& store) {
        ASSERT_TRUE(runtime.RunUntil([&] { return store.IsInitialized(); }, 5));
    }

    test::TestRuntime runtime;
    // Shared by all stores of a test. With no answer queued a purchase is confirmed, which is why
    // many tests buy without calling Queue.
    std::shared_ptr<eng::ScriptedPurchaseSheet> sheet =
        std::make_shared<eng::ScriptedPurchaseSheet>();
};

TEST_F(StoreServiceTest, StartsLaterAndOnlyThenSellsWithLocalizedPrices) {
    RecordingListener listener;
    auto store = Launch(listener, 0.5);
    EXPECT_FALSE(store->IsInitialized());
    // Too early: the purchase fails inside the call and no sheet is shown.
    store->InitiatePurchase("gems");
    ASSERT_EQ(listener.failures.size(), 1u);
    EXPECT_EQ(listener.failures[0].reason, PurchaseFailureReason::PurchasingUnavailable);
    EXPECT_EQ(store->FindProduct("gems"), nullptr);
    EXPECT_EQ(sheet->ShownCount(), 0);

    // 0.3 of the 0.5 seconds of delay have passed, so the store must still be closed; StartUp then
    // covers the rest.
    runtime.RunSeconds(0.3);
    EXPECT_FALSE(store->IsInitialized());
    StartUp(*store);
    EXPECT_EQ(listener.initialized, 1);
    const eng::StoreProduct* gems = store->FindProduct("gems");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->localizedPriceString, "$4.99");
    EXPECT_DOUBLE_EQ(gems->price, 4.99);
    EXPECT_EQ(gems->title, "Chest of Gems");
    // Without an entry in the titles the product id stands in.
    EXPECT_EQ(store->FindProduct("noads")->title, "noads");
    // Registered but not for sale in this store: unknown, and buying it fails.
    EXPECT_EQ(store->FindProduct("unpriced"), nullptr);
    store->InitiatePurchase("unpriced");
    EXPECT_EQ(listener.failures.back().reason, PurchaseFailureReason::ProductUnavailable);
}

TEST_F(StoreServiceTest, SheetAnswersEndInATransactionOrTheMatchingFailure) {
    struct Case {
        SheetAnswer answer;
        bool delivered;
        // Compared only when nothing is delivered, so the value in the Confirm row has no effect.
        PurchaseFailureReason reason;
    };
    const Case cases[] = {{SheetAnswer::Confirm, true, PurchaseFailureReason::Unknown},
                          {SheetAnswer::Cancel, false, PurchaseFailureReason::UserCancelled},
                          {SheetAnswer::Decline, false, PurchaseFailureReason::PaymentDeclined}};
    for (const Case& c : cases) {
        RecordingListener listener;
        // Gives each case a store with no history. The previous iteration's store is already
        // destroyed, and removing a file that does not exist is no error on the first pass.
        std::filesystem::remove(runtime.dataDir() / "store.json");
        auto store = Launch(listener);
        StartUp(*store);
        // Must come before InitiatePurchase, which uses up the answer during the call.
        sheet->Queue(c.answer);
        store->InitiatePurchase("gems");
        EXPECT_FALSE(store->PurchaseInProgress());
        EXPECT_EQ(listener.delivered.size(), c.delivered ? 1u : 0u);
        if (c.delivered) {
            EXPECT_EQ(listener.delivered[0].productId, "gems");
            EXPECT_FALSE(listener.delivered[0].transactionId.empty());
            EXPECT_TRUE(listener.failures.empty());
        } else {
            ASSERT_EQ(listener.failures.size(), 1u);
            EXPECT_EQ(listener.failures[0].reason, c.reason);
        }
        // Whatever the answer, nothing is left waiting.
        EXPECT_TRUE(store->PendingTransactions().empty());
    }
}

// Three launches with four purchases each must give 12 different ids. The set drops repeats, so a
// counter that started over at each launch would leave only 4.
TEST_F(StoreServiceTest, TransactionIdsAreUniqueAcrossLaunches) {
    std::set<std::string> ids;
    for (int launch = 0; launch < 3; ++launch) {
        RecordingListener listener;
        auto store = Launch(listener);
        StartUp(*store);
        for (int i = 0; i < 4; ++i) store->InitiatePurchase("gems");
        ASSERT_EQ(listener.delivered.size(), 4u);
        for (const auto& t : listener.delivered) ids.insert(t.transactionId);
    }
    EXPECT_EQ(ids.size(), 12u);
}

// Three launches over one file: the first leaves the payment pending, the second receives it again
// and completes it, and the third must find nothing.
TEST_F(StoreServiceTest, UnacknowledgedPaymentComesBackAtTheNextStartWithItsId) {
    std::string id;
    {
        RecordingListener listener;
        listener.answer = eng::ProcessingResult::Pending;
        auto store = Launch(listener);
        StartUp(*store);
        store->InitiatePurchase("gems");
        ASSERT_EQ(listener.delivered.size(), 1u);
        // Copied out because the listener ends with this block.
        id = listener.delivered[0].transactionId;
        ASSERT_EQ(store->PendingTransactions().size(), 1u);
    }
    {
        RecordingListener listener;
        auto store = Launch(listener);
        EXPECT_TRUE(listener.delivered.empty());  // not before the store has started
        StartUp(*store);
        // Nothing was bought in this launch; the delivery comes from the saved pending entry. It
        // is not marked restored, as that flag belongs to RestoreTransactions.
        ASSERT_EQ(listener.delivered.size(), 1u);
        EXPECT_EQ(listener.delivered[0].transactionId, id);
        EXPECT_FALSE(listener.delivered[0].restored);
        EXPECT_TRUE(store->PendingTransactions().empty());
    }
    RecordingListener listener;
    auto store = Launch(listener);
    StartUp(*store);
    EXPECT_TRUE(listener.delivered.empty());
}

TEST_F(StoreServiceTest, ConfirmingAPendingPaymentAcknowledgesIt) {
    RecordingListener listener;
    listener.answer = eng::ProcessingResult::Pending;
    auto store = Launch(listener);
    StartUp(*store);
    store->InitiatePurchase("gems");
    store->ConfirmPendingPurchase(listener.delivered.at(0).transactionId);
    EXPECT_TRUE(store->PendingTransactions().empty());
    // Ends the first launch before the next one reads the file, so the empty result below shows
    // that the confirmation was saved.
    store.reset();
    RecordingListener next;
    auto again = Launch(next);
    StartUp(*again);
    EXPECT_TRUE(next.delivered.empty());
}

TEST_F(StoreServiceTest, NonConsumableIsOwnedOnceAndRestoredWithItsOriginalId) {
    RecordingListener listener;
    auto store = Launch(listener);
    // Starts as the opposite of the expected result, so the check also proves that the callback
    // ran before the call returned. The later `done` flag works the same way.
    bool restoreOk = true;
    store->RestoreTransactions([&](bool ok, const std::string&) { restoreOk = ok; });
    EXPECT_FALSE(restoreOk);  // not started yet
    StartUp(*store);
    store->InitiatePurchase("noads");
    ASSERT_EQ(listener.delivered.size(), 1u);
    const std::string original = listener.delivered[0].transactionId;
    EXPECT_TRUE(store->Owns("noads"));
    // An owned product is refused with DuplicateTransaction, while the consumable bought next can
    // be bought again and again.
    store->InitiatePurchase("noads");
    EXPECT_EQ(listener.failures.back().reason, PurchaseFailureReason::DuplicateTransaction);
    store->InitiatePurchase("gems");  // consumables are never owned
    EXPECT_FALSE(store->Owns("gems"));
    store.reset();

    RecordingListener next;
    auto again = Launch(next);
    StartUp(*again);
    // A completed purchase is not delivered again by a start alone; it takes an explicit restore.
    EXPECT_TRUE(next.delivered.empty());
    bool done = false;
    again->RestoreTransactions([&](bool ok, const std::string&) { done = ok; });
    EXPECT_TRUE(done);
    // Exactly one, although "gems" was bought too: a restore brings back owned products only.
    ASSERT_EQ(next.delivered.size(), 1u);
    EXPECT_EQ(next.delivered[0].productId, "noads");
    EXPECT_EQ(next.delivered[0].transactionId, original);
    EXPECT_TRUE(next.delivered[0].restored);
}

TEST_F(StoreServiceTest, ProgressIsReportedInOrderAfterEachStepReachedTheFile) {
    RecordingListener listener;
    auto store = Launch(listener);
    StartUp(*store);
    std::vector<std::pair<eng::PurchaseProgress, size_t>> seen;
    store->SetProgressObserver([&](eng::PurchaseProgress progress, const StoreTransaction&) {
        // What a process killed at this instant would find on disk.
        StoreService reader(Settings());
        // The reader is never initialized, so its pending list is what the constructor loaded from
        // the file.
        seen.push_back({progress, reader.PendingTransactions().size()});
    });
    store->InitiatePurchase("gems");
    ASSERT_EQ(seen.size(), 3u);
    // The payment is on disk before the listener sees it and stays there until the answer is
    // acknowledged, giving 1, 1, 0. A process killed after Processed would therefore deliver it
    // again at the next start.
    EXPECT_EQ(seen[0], std::make_pair(eng::PurchaseProgress::Recorded, size_t{1}));
    EXPECT_EQ(seen[1], std::make_pair(eng::PurchaseProgress::Processed, size_t{1}));
    EXPECT_EQ(seen[2], std::make_pair(eng::PurchaseProgress::Acknowledged, size_t{0}));
}

TEST_F(StoreServiceTest, DamagedStateFileIsMovedAsideAndTheStoreStartsEmpty) {
    {
        // The JSON breaks off inside the first pending entry. The block closes the stream, so the
        // text is in the file before the store reads it.
        std::ofstream out(runtime.dataDir() / "store.json");
        out << "{\"pending\": [ {\"transaction\": ";
    }
    eng::LogCapture log;
    RecordingListener listener;
    auto store = Launch(listener);
    StartUp(*store);
    EXPECT_TRUE(store->PendingTransactions().empty());
    EXPECT_TRUE(log.ContainsSubstring("is damaged; moved to"));
    // Counts by prefix because the rest of the name is not fixed here; each match adds 1.
    int asides = 0;
    for (const auto& entry : std::filesystem::directory_iterator(runtime.dataDir()))
        asides += entry.path().filename().string().starts_with("store.json.corrupt-");
    EXPECT_EQ(asides, 1);
    store->InitiatePurchase("gems");
    EXPECT_EQ(listener.delivered.size(), 1u);
}

TEST_F(StoreServiceTest, AnUnwritableStateFileRefusesThePaymentInsteadOfLosingIt) {
    auto settings = Settings();
    // A regular file stands where the folder should be, so the state file can be neither created
    // nor opened, whatever rights the user running the test has.
    settings.stateFile = runtime.dataDir() / "missing-folder-is-a-file" / "store.json";
    {
        std::ofstream block(runtime.dataDir() / "missing-folder-is-a-file");
        block << "x";
    }
    eng::LogCapture log;
    RecordingListener listener;
    StoreService store(settings);
    store.SetSheet(sheet);
    store.Initialize({{"gems", eng::ProductType::Consumable}}, &listener);
    StartUp(store);
    // The sheet would confirm, but a payment that cannot be saved must never reach the listener;
    // it ends as a failure with reason Unknown.
    store.InitiatePurchase("gems");
    EXPECT_TRUE(listener.delivered.empty());
    ASSERT_EQ(listener.failures.size(), 1u);
    EXPECT_EQ(listener.failures[0].reason, PurchaseFailureReason::Unknown);
    EXPECT_TRUE(log.ContainsSubstring("could not be recorded"));
}

TEST(StorePriceFormat, ShowsEachCurrencyTheLocalWay) {
    struct Case {
        double price;
        const char* code;
        const char* text;
    };
    // Covers a sign in front, a comma with the sign behind, a currency without decimals, a code
    // without its own sign placed after the amount, and a negative price, which is shown as zero.
    const Case cases[] = {{4.99, "USD", "$4.99"}, {0.99, "EUR", "0,99 €"},  {19.5, "GBP", "£19.50"},
                          {480, "JPY", "¥480"},   {2.5, "CHF", "2.50 CHF"}, {-3, "USD", "$0.00"}};
    for (const Case& c : cases) EXPECT_EQ(StoreService::FormatPrice(c.price, c.code), c.text);
}

}  // namespace
