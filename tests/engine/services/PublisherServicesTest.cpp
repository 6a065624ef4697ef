/*
 * The publisher services are driven through their static functions, and the results are read from
 * callbacks, counters and the analytics file they write. Since the services are global, each test
 * begins by shutting down the ones the runtime started, then configures a folder and delays of its
 * own. Time moves only when the test steps the runtime, so delays are checked just before and just
 * after they run out.
 */
#include "engine/services/PublisherServices.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "tests/support/TestRuntime.h"

namespace {

using eng::PublisherServices;

// Parses each line by itself. A torn or blank line makes the parser throw and fails the test,
// while a file that can't be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class PublisherServicesTest : public ::testing::Test {
  protected:
    // The runtime starts the services itself; each test starts them again on an empty file.
    void SetUp() override {
        // The services are stopped before the file is deleted, so that nothing is still writing to
        // it.
        PublisherServices::Shutdown();
        std::filesystem::remove(runtime.dataDir() / "analytics.jsonl");
    }
    // Runs while the runtime member still exists, so the services stop before the runtime that
    // holds their data folder is gone.
    void TearDown() override { PublisherServices::Shutdown(); }
    test::TestRuntime runtime;
};

TEST_F(PublisherServicesTest, StartUpWithoutDelayCompletesAtOnce) {
    PublisherServices::Configure(runtime.dataDir(), 0);
    int early = 0;
    // Subscribed before Start, so this callback is run by Start itself when the delay is 0.
    PublisherServices::SubscribeInitFinished([&](bool consent, bool required) {
        ++early;
        EXPECT_TRUE(consent);
        EXPECT_FALSE(required);
    });
    PublisherServices::Start();
    EXPECT_TRUE(PublisherServices::IsInitialized());
    EXPECT_EQ(early, 1);
    int late = 0;
    // After start-up the callback runs inside the subscribe call. The token is 0 because nothing
    // stays registered.
    EXPECT_EQ(PublisherServices::SubscribeInitFinished([&](bool, bool) { ++late; }), 0);
    EXPECT_EQ(late, 1);
    runtime.Step(3);
    EXPECT_EQ(early, 1);  // once only
}

TEST_F(PublisherServicesTest, StartUpCompletesAfterTheDelayOfRealTime) {
    PublisherServices::Configure(runtime.dataDir(), 1.0);
    int fired = 0, removed = 0;
    PublisherServices::SubscribeInitFinished([&](bool, bool) { ++fired; });
    auto token = PublisherServices::SubscribeInitFinished([&](bool, bool) { ++removed; });
    // Removed before Start, so its counter must still be 0 when the other callback has fired.
    PublisherServices::UnsubscribeInitFinished(token);
    PublisherServices::Start();
    runtime.RunSeconds(0.9);
    EXPECT_FALSE(PublisherServices::IsInitialized());
    EXPECT_EQ(fired, 0);
    // 0.9 + 0.2 = 1.1 seconds in total, just past the delay of 1.0.
    runtime.RunSeconds(0.2);
    EXPECT_TRUE(PublisherServices::IsInitialized());
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(removed, 0);
}

TEST_F(PublisherServicesTest, EventsAreAppendedAsJsonLines) {
    // Start is never called in this test: configuring a folder is enough for events to be written.
    PublisherServices::Configure(runtime.dataDir(), 0);
    PublisherServices::TrackCustomEvent("opened", {{"n", 2}}, "custom",
                                        {eng::AnalyticsBackend::AnalyticsService});
    PublisherServices::TrackGameStarted("3", nullptr);
    PublisherServices::TrackGameFinished(true, 12.5f, "3", {{"k", "v"}});
    PublisherServices::TrackCurrencyGiven("coins", 5, "Gameplay", "Victory");
    PublisherServices::TrackCurrencyTaken("coins", -2, "Gameplay", "Shop");
    PublisherServices::TrackPurchase("EUR", 99, "p1", "p1", "Shop");
    // Text that is not UTF-8 must not stop the report.
    PublisherServices::TrackCustomEvent("bad\xff", nlohmann::ordered_json::object(), "custom", {});

    // The file is read while the services are still running, so each event has to reach the disk
    // when it is tracked, not at shutdown.
    auto lines = ReadLines(PublisherServices::EventsFile());
    // Must stop the test if lines are missing, because the checks below index into the list.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(PublisherServices::EventsFile().filename(), "analytics.jsonl");
    std::vector<std::string> kinds;
    for (auto& l : lines) {
        EXPECT_TRUE(l.contains("frame"));
        kinds.push_back(l["event"]);
    }
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"custom", "game_started", "game_finished", "currency_given",
                                        "currency_taken", "purchase", "custom"}));
    EXPECT_EQ(lines[0]["data"]["n"], 2);
    // The braces build a json array with one string, not a plain string.
    EXPECT_EQ(lines[0]["backends"], (nlohmann::json{"AnalyticsService"}));
    // 12.5 has an exact binary form, so it survives the way from float through text to double and
    // can be compared for equality.
    EXPECT_EQ(lines[2]["score"], 12.5);
    EXPECT_EQ(lines[2]["properties"]["k"], "v");
    // The amount keeps the sign the caller gave; the event name alone doesn't turn it negative.
    EXPECT_EQ(lines[4]["amount"], -2);

    // A second configuration appends to the same file.
    PublisherServices::Configure(runtime.dataDir(), 0);
    PublisherServices::TrackGameStarted("4", nullptr);
    EXPECT_EQ(ReadLines(PublisherServices::EventsFile()).size(), 8u);
}

TEST_F(PublisherServicesTest, RewardedVideoSucceedsOnceAfterItsDelay) {
    // The third argument is the delay of the rewarded video, separate from the start-up delay
    // before it.
    PublisherServices::Configure(runtime.dataDir(), 0, 0.5);
    PublisherServices::Start();
    EXPECT_TRUE(PublisherServices::IsRewardedVideoAvailable());
    int calls = 0;
    PublisherServices::ShowRewardedVideo("ChestOpenMore", [&](bool ok) {
        EXPECT_TRUE(ok);
        ++calls;
    });
    // With a delay the callback must not run inside the call, only once enough time has passed.
    EXPECT_EQ(calls, 0);
    runtime.RunSeconds(0.6);
    EXPECT_EQ(calls, 1);
    // Another second, twice the delay, shows that the callback isn't repeated.
    runtime.RunSeconds(1.0);
    EXPECT_EQ(calls, 1);

    PublisherServices::Configure(runtime.dataDir(), 0, 0);
    // The counter carries on from the first video, so one more call makes 2.
    PublisherServices::ShowRewardedVideo("x", [&](bool) { ++calls; });
    EXPECT_EQ(calls, 2);  // no delay: before the call returns
    bool closed = false;
    PublisherServices::ShowConsentSettings([&] { closed = true; });
    EXPECT_TRUE(closed);
}

TEST_F(PublisherServicesTest, UnwritableFolderIsReportedOnceAndEventsStillCount) {
    // A regular file stands where a parent folder would be needed, so the folder "sub" can't be
    // created beneath it.
    const auto blocker = runtime.dataDir() / "file";
    std::ofstream(blocker) << "x";
    PublisherServices::Configure(blocker / "sub", 0);
    // Capturing starts after Configure, so the single error counted below comes from the two
    // events.
    eng::LogCapture log;
    PublisherServices::TrackGameStarted("1", nullptr);
    PublisherServices::TrackGameStarted("2", nullptr);
    EXPECT_EQ(log.Messages(eng::LogLevel::Error).size(), 1u);
    // The count covers events that were reported, whether or not they could be written.
    EXPECT_EQ(PublisherServices::EventsReported(), 2);
}

TEST_F(PublisherServicesTest, WithoutDataFolderNothingIsWritten) {
    // SetUp has shut the services down and nothing configured them again, so there is no folder,
    // yet the event is still counted.
    PublisherServices::TrackGameStarted("1", nullptr);
    EXPECT_TRUE(PublisherServices::EventsFile().empty());
    EXPECT_EQ(PublisherServices::EventsReported(), 1);
}

}  // namespace
