/*
 * Drives the static publisher bridge without an adapter, with recording adapters and with the lite
 * adapter. SetUp shuts down both the bridge and the publisher services, because their state is
 * static and would otherwise carry over from one test to the next. A test that needs the lite
 * adapter calls UseLiteAdapter, which configures the services, registers the adapter and then
 * starts the services. Calls made through the bridge or DataManager are checked through callbacks,
 * captured log text and the events file, which is read back as JSON lines.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/PublisherServices.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"
#include "game/services/publisher/PackagePelluxLiteAdapter.h"
#include "game/wallet/DataManager.h"
#include "tests/game/wallet/EconomyTestSupport.h"

namespace {

using Bridge = game::KorvanPackagesPelluxBridge;
using Type = game::AnalyticsHelper::CurrencyTransactionType;

// Expects one complete JSON document per line: parse throws on a blank or broken line, which fails
// the calling test. If the file cannot be opened the loop never runs and the result is empty, so
// callers check sizes before indexing.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Keeps the order of the file, so index 0 is the earliest event of that kind. Every line must have
// an "event" key, as looking up a missing key in a const JSON object is not allowed.
std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& lines, const char* event) {
    std::vector<nlohmann::json> out;
    for (auto& l : lines) {
        if (l["event"] == event) out.push_back(l);
    }
    return out;
}

class PublisherBridgeTest : public econtest::EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        Bridge::Shutdown();
        eng::PublisherServices::Shutdown();
    }
    void TearDown() override {
        // Reverses the order of SetUp: the services stop while the base fixture, whose data
        // directory they were given, is still standing.
        eng::PublisherServices::Shutdown();
        EconomyTest::TearDown();
    }
    // With a delay of 0 the tests use the adapter straight away; with a positive delay, init
    // callbacks wait until that many seconds of runtime have passed.
    void UseLiteAdapter(double startDelay = 0) {
        eng::PublisherServices::Configure(runtime.dataDir(), startDelay);
        game::PackagePelluxLiteAdapter::Register();
        eng::PublisherServices::Start();
    }
};

TEST_F(PublisherBridgeTest, WithoutAdapterNothingWaitsAndEverythingSaysNo) {
    bool fired = false;
    Bridge::SubscribeOnInitFinishedEvent(1, [&] { fired = true; });
    EXPECT_TRUE(fired);
    EXPECT_FALSE(Bridge::AreAdsImplemented());
    EXPECT_FALSE(Bridge::IsRewardedVideoAvailable());
    EXPECT_FALSE(Bridge::IsPremium());
    bool video = false;
    // Without an adapter the callback is dropped, not called with false, so a caller must not wait
    // for an answer here.
    Bridge::ShowRewardedVideo([&](bool) { video = true; }, "ChestOpenMore");
    EXPECT_FALSE(video);
    Bridge::TrackCustomEvent("card_collection", game::EventProperties::object());  // no crash
}

TEST_F(PublisherBridgeTest, SecondAdapterIsRefused) {
    auto first = std::make_shared<econtest::RecordingAdapter>();
    Bridge::Init(first);
    // The capture begins after the first Init, so the message can only come from the second one.
    // The first adapter stays in place.
    eng::LogCapture log;
    Bridge::Init(std::make_shared<econtest::RecordingAdapter>());
    EXPECT_TRUE(log.Contains(
        "You have multiple IPackagePelluxAdapter enabled in your project, please remove the unused "
        "one."));
    EXPECT_EQ(Bridge::Adapter(), first.get());
}

TEST_F(PublisherBridgeTest, LiteAdapterWritesWhatTheGameReported) {
    eng::LogCapture log;
    UseLiteAdapter();
    EXPECT_TRUE(log.Contains("Initialise packages with PelluxLite adapter"));

    // The three changes are sorted by sign: 0 and -3 become "currency_taken", 25 becomes
    // "currency_given". AddSoft and AddHard decide the currency name, the text becomes item_id and
    // the enum becomes item_type.
    game::DataManager::AddSoft(0, "Chest", Type::Gameplay);
    game::DataManager::AddSoft(25, "Victory", Type::Gameplay);
    game::DataManager::AddHard(-3, "ChestInfoPopup", Type::RV);
    game::EventProperties data = {{"card_name", "ram_sloop"}};
    Bridge::TrackCustomEvent("card_upgraded", data);
    // The properties passed here are not written by the lite adapter; only the level reaches the
    // file, as checked below.
    Bridge::OnGameStarted("4", game::EventProperties{{"dropped", true}});
    Bridge::OnIAPPurchase("EUR", 199, "gems_small", "Shop");

    auto lines = ReadLines(eng::PublisherServices::EventsFile());
    auto taken = OfKind(lines, "currency_taken");
    auto given = OfKind(lines, "currency_given");
    ASSERT_EQ(taken.size(), 2u);  // a change of 0 counts as taken
    EXPECT_EQ(taken[0]["currency"], "soft_currency");
    EXPECT_EQ(taken[0]["amount"], 0);
    EXPECT_EQ(taken[0]["item_type"], "Gameplay");
    EXPECT_EQ(taken[0]["item_id"], "Chest");
    EXPECT_EQ(taken[1]["currency"], "hard_currency");
    EXPECT_EQ(taken[1]["item_type"], "RV");
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0]["amount"], 25);
    EXPECT_EQ(given[0]["item_id"], "Victory");

    auto custom = OfKind(lines, "custom");
    ASSERT_EQ(custom.size(), 1u);
    EXPECT_EQ(custom[0]["name"], "card_upgraded");
    EXPECT_EQ(custom[0]["type"], "custom");
    EXPECT_EQ(custom[0]["data"]["card_name"], "ram_sloop");
    // The inner parentheses keep the comma in the braces from splitting the macro's arguments. Two
    // plain strings in braces make a JSON array, so their order matters too.
    EXPECT_EQ(custom[0]["backends"], (nlohmann::json{"AnalyticsService", "Publisher"}));

    auto started = OfKind(lines, "game_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["level"], "4");
    EXPECT_FALSE(started[0].contains("properties"));

    auto purchase = OfKind(lines, "purchase");
    ASSERT_EQ(purchase.size(), 1u);
    EXPECT_EQ(purchase[0]["product_id"], "gems_small");
    // The call passes a single product string, and it fills both product_id and item_name.
    EXPECT_EQ(purchase[0]["item_name"], "gems_small");
    EXPECT_EQ(purchase[0]["price"], 199);
}

TEST_F(PublisherBridgeTest, LiteAdapterRewardsAtOnceAndHasNoAdverts) {
    UseLiteAdapter();
    int calls = 0;
    bool success = false;
    // The reward is granted even though no video is reported as available, so a caller that asks
    // IsRewardedVideoAvailable first would never get this far.
    Bridge::ShowRewardedVideo(
        [&](bool ok) {
            ++calls;
            success = ok;
        },
        "ChestOpenMore");
    EXPECT_EQ(calls, 1);  // before the call returned
    EXPECT_TRUE(success);
    EXPECT_FALSE(Bridge::AreAdsImplemented());
    EXPECT_FALSE(Bridge::IsRewardedVideoAvailable());
}

TEST_F(PublisherBridgeTest, LiteAdapterWaitsForServiceStartUp) {
    UseLiteAdapter(0.5);
    int fired = 0, dropped = 0;
    Bridge::SubscribeOnInitFinishedEvent(1, [&] { ++fired; });
    // The number is the subscriber's key: removing 2 before start-up ends leaves 1 untouched. With
    // a delay of 0.5 s nothing has fired at 0.25 s, and at 0.75 s subscriber 1 has fired once.
    Bridge::SubscribeOnInitFinishedEvent(2, [&] { ++dropped; });
    Bridge::UnSubscribeOnInitFinishedEvent(2);
    runtime.RunSeconds(0.25);
    EXPECT_EQ(fired, 0);
    runtime.RunSeconds(0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(dropped, 0);
    Bridge::SubscribeOnInitFinishedEvent(3, [&] { ++fired; });  // late: called at once
    EXPECT_EQ(fired, 2);
}

TEST_F(PublisherBridgeTest, PremiumSurvivesARestart) {
    UseLiteAdapter();
    EXPECT_FALSE(Bridge::IsPremium());
    Bridge::EnablePremium();
    Restart();
    EXPECT_TRUE(Bridge::IsPremium());
    // Premium is kept in the store as the integer 1, which is how it outlives Restart.
    EXPECT_EQ(Store().GetInt("OrbaltPellux.Premium"), 1);
}

}  // namespace
