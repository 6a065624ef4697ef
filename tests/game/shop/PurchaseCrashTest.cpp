// A store payment must be granted exactly once even when the game is killed at any step between
// the player paying and the store hearing that the payment was handled. Each case runs a "first
// launch" in a child process that buys two offers and is SIGKILLed during the second, then
// launches again in this process on the same data folder and counts what was granted.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "game/cards/DeckManager.h"
#include "game/chests/ChestsManager.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"
#include "game/services/publisher/PackagePelluxLiteAdapter.h"
#include "game/wallet/DataManager.h"
#include "tests/game/shop/ShopTestSupport.h"

namespace {

using game::DataManager;

constexpr int kNotKilled = 3;

// One launch of the game with the managers a purchase touches.
class Launch {
  public:
    explicit Launch(const std::filesystem::path& dir) {
        eng::RuntimeOptions options;
        options.headless = true;
        options.seed = 5;
        options.dataDir = dir;
        options.publisherStartDelay = 0;
        runtime_ = std::make_unique<eng::Runtime>(options);
        DataManager::Reset();
        game::DeckManager::ResetProcessState();
        game::KorvanPackagesPelluxBridge::Shutdown();
        // The shipped adapter: its premium switch flushes the store in the middle of a grant.
        game::KorvanPackagesPelluxBridge::Init(std::make_shared<game::PackagePelluxLiteAdapter>());
        card = econtest::MakeCard("sloop", game::Rarity::Common, true);
        deck = eng::GameObject::Create("DeckManager")
                   ->AddComponent<game::DeckManager>(econtest::MakeDeck({card}));
        eng::GameObject::Create("ChestsManager")
            ->AddComponent<game::ChestsManager>(econtest::MakeChests({}));

        small = shoptest::StoreOffer("gems_80", 0.99, 0, 80);
        bundle = shoptest::StoreOffer("bundle", 4.99, 1000, 50);
        bundle->HasNoAds = true;
        bundle->cardConfig = card;
        bundle->CardAmount = 3;
        std::vector<std::shared_ptr<game::IAPPurchaseConfig>> offers{small, bundle};
        shop = eng::GameObject::Create("KorvanIAPManager")
                   ->AddComponent<game::KorvanIAPManager>(offers,
                                                          shoptest::StoreSettingsFor(dir, offers));
        shop->Adapter()->SetSheet(std::make_shared<eng::ScriptedPurchaseSheet>());
        for (int i = 0; i < 10 && !shop->Adapter()->IsInitialized(); ++i) runtime_->Step();
    }
    ~Launch() {
        runtime_.reset();
        game::KorvanPackagesPelluxBridge::Shutdown();
        DataManager::Reset();
    }
    int Copies() { return deck->GetCardInstance("sloop")->Save->Amount(); }
    bool Premium() {
        return eng::PreferencesStore::Get().GetInt(game::PackagePelluxLiteAdapter::kPremiumKey,
                                                   0) == 1;
    }
    void Step(int frames) { runtime_->Step(frames); }

    std::shared_ptr<game::ShipDefinition> card;
    std::shared_ptr<game::IAPPurchaseConfig> small, bundle;
    game::DeckManager* deck = nullptr;
    game::KorvanIAPManager* shop = nullptr;

  private:
    std::unique_ptr<eng::Runtime> runtime_;
};

enum class KillPoint { AfterStoreSuccess, MidGrant, AfterCommit, BeforeAck, AfterAck };

// Arms the kill for the bundle's purchase; the subscriptions die with the process.
void ArmKill(Launch& game, KillPoint point, eng::Subscriptions& subs) {
    auto kill = [] { ::raise(SIGKILL); };
    auto& service = game.shop->Adapter()->Service();
    auto atProgress = [&service, kill](eng::PurchaseProgress wanted) {
        service.SetProgressObserver(
            [wanted, kill](eng::PurchaseProgress p, const eng::StoreTransaction& t) {
                if (p == wanted && t.productId == "bundle") kill();
            });
    };
    switch (point) {
        case KillPoint::AfterStoreSuccess:
            atProgress(eng::PurchaseProgress::Recorded);
            break;
        case KillPoint::MidGrant:
            // Coins, gems and the premium flag (which flushes on its own) are in; the card and
            // the record of the transaction are not.
            subs.Add(game::ShopEvents::OnSingleCardReward,
                     [kill](const game::DeckCardInstance&, int) { kill(); });
            break;
        case KillPoint::AfterCommit:
            subs.Add(game::KorvanIAPManager::OnGrantCommitted,
                     [kill](const std::string&) { kill(); });
            break;
        case KillPoint::BeforeAck:
            atProgress(eng::PurchaseProgress::Processed);
            break;
        case KillPoint::AfterAck:
            atProgress(eng::PurchaseProgress::Acknowledged);
            break;
    }
}

void FirstLaunchKilledAt(const std::filesystem::path& dir, KillPoint point) {
    Launch game(dir);
    if (!game.shop->Adapter()->IsInitialized()) ::_exit(2);
    game.small->DoPurchase({}, {}, "Shop");
    eng::Subscriptions subs;
    ArmKill(game, point, subs);
    game.bundle->DoPurchase({}, {}, "Shop");
    game.Step(5);
    ::_exit(kNotKilled);
}

TEST(PurchaseCrashTest, EachPaymentIsGrantedExactlyOnceWhereverTheGameDies) {
    eng::Log::SetConsoleEnabled(false);
    const struct {
        KillPoint point;
        const char* name;
    } cases[] = {{KillPoint::AfterStoreSuccess, "after the store's success"},
                 {KillPoint::MidGrant, "mid-grant"},
                 {KillPoint::AfterCommit, "after the commit"},
                 {KillPoint::BeforeAck, "before the acknowledgement"},
                 {KillPoint::AfterAck, "after the acknowledgement"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) FirstLaunchKilledAt(dir.path(), c.point);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the first launch was not killed (exit " << WEXITSTATUS(status) << ")";

        for (int launch = 0; launch < 2; ++launch) {
            Launch game(dir.path());
            ASSERT_TRUE(game.shop->Adapter()->IsInitialized());
            game.Step(2);
            EXPECT_EQ(DataManager::Soft(), 1000) << "launch " << launch;
            EXPECT_EQ(DataManager::Hard(), 80 + 50) << "launch " << launch;
            EXPECT_EQ(game.Copies(), 2 + 3) << "launch " << launch;
            EXPECT_TRUE(game.Premium());
            EXPECT_TRUE(game.shop->Adapter()->Service().PendingTransactions().empty());
        }
    }
}

}  // namespace
