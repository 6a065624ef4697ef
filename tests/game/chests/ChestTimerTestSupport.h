#pragma once
// Shared by the timed-slot tests: a wall clock the test moves, an adapter whose rewarded video
// succeeds or fails on demand, and a small chest economy with a timed-slot manager.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/chests/ChestsTimerManager.h"
#include "tests/game/wallet/EconomyTestSupport.h"

namespace chesttest {

// Seconds since 1970 in UTC, moved by the test.
struct TestClock {
    int64_t now = 1'800'000'000;
    TestClock() {
        eng::WallClock::SetSource([this] { return now; });
    }
    ~TestClock() { eng::WallClock::SetSource({}); }
    void AdvanceMinutes(double minutes) { now += static_cast<int64_t>(minutes * 60); }
};

class VideoAdapter : public econtest::RecordingAdapter {
  public:
    bool videoSucceeds = true;
    std::vector<std::string> videoPlacements;
    void ShowRewardedVideo(RewardedCallback cb, const std::string& placement) override {
        videoPlacements.push_back(placement);
        if (cb) cb(videoSucceeds);
    }
};

inline std::shared_ptr<game::ChestConfig> TimedChest(const std::string& id, float minutes,
                                                     float cards = 4, float soft = 20) {
    auto chest = std::make_shared<game::ChestConfig>();
    chest->ID = id;
    chest->Name = id;
    chest->CardAmountCurve = game::Curve::Constant(cards);
    chest->SoftAmountCurve = game::Curve::Constant(soft);
    chest->DifferentCardsCount = 2;
    chest->Duration = minutes;
    chest->IconClosed = "chest/common/closed";
    chest->IconOpened = "chest/common/open";
    return chest;
}

// Chests "wood" (180 min), "iron" (90), "gold" (1440), "quick" (20) and "gift" (no timer);
// initial cycle gift, wood; recurring cycle iron, gold, wood; 4 slots, 10 gems an hour, 30 minutes
// per video.
class TimerTest : public econtest::EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        game::KorvanPackagesPelluxBridge::Shutdown();
        video = std::make_shared<VideoAdapter>();
        recorder = video;
        game::KorvanPackagesPelluxBridge::Init(video);
        cards = {econtest::MakeCard("sloop", game::Rarity::Common, true),
                 econtest::MakeCard("brig"), econtest::MakeCard("frigate", game::Rarity::Rare)};
        chestKinds = {TimedChest("wood", 180), TimedChest("iron", 90), TimedChest("gold", 1440),
                      TimedChest("quick", 20), TimedChest("gift", 0)};
        timerConfig = std::make_shared<game::ChestsTimerConfig>();
        timerConfig->_maxChests = 4;
        timerConfig->_initialCycle = {"gift", "wood"};
        timerConfig->_recurringCycle = {"iron", "gold", "wood"};
        timerConfig->_hardCurrencyPerHour = 10;
        timerConfig->_rvMinutesSkipped = 30;
        CreateManagers(econtest::MakeDeck(cards), econtest::MakeChests(chestKinds),
                       econtest::MakeXP({10, 20, 30}));
        CreateTimers();
    }
    void TearDown() override {
        DestroyTimers();
        EconomyTest::TearDown();
    }

    void CreateTimers() {
        timersObject = eng::GameObject::Create("ChestsTimerManager");
        timers = timersObject->AddComponent<game::ChestsTimerManager>(timerConfig);
    }
    void DestroyTimers() {
        if (timersObject) eng::World::DestroyImmediate(timersObject);
        timersObject = nullptr;
        timers = nullptr;
    }
    // A new launch of the game: only what the store file holds survives.
    void RestartGame() {
        DestroyTimers();
        Restart();
        CreateTimers();
    }
    std::string SlotId(int slot) const { return timers->Save().ChestID(slot); }
    int64_t LeftSeconds() const { return timers->TimeBeforeUnlockIsReady().count(); }

    TestClock clock;
    std::shared_ptr<VideoAdapter> video;
    std::vector<std::shared_ptr<game::ShipDefinition>> cards;
    std::vector<std::shared_ptr<game::ChestConfig>> chestKinds;
    std::shared_ptr<game::ChestsTimerConfig> timerConfig;
    eng::GameObject* timersObject = nullptr;
    game::ChestsTimerManager* timers = nullptr;
};

}  // namespace chesttest
