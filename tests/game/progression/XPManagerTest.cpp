/*
 * Checks how gained XP turns into levels, with thresholds of 10, 20 and 30 and so a top level of
 * 3. The fixture listens to both static events and records them, which lets the tests check the
 * order and the amounts as well as the final state.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "game/progression/XPManager.h"
#include "tests/game/wallet/EconomyTestSupport.h"

namespace {

class XPManagerTest : public econtest::EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        CreateManagers(nullptr, nullptr, econtest::MakeXP({10, 20, 30}));
        // This handler expects no XP change to be recorded yet, so a test may cause level-ups in
        // its first successful AddXP but not in a later one.
        levelUps = eng::Subscription(game::XPManager::OnLevelUp, [this] {
            ++levelUpCount;
            EXPECT_TRUE(changes.empty());  // level-ups come before the XP change
        });
        xpChanged = eng::Subscription(game::XPManager::OnXPChanged,
                                      [this](int n) { changes.push_back(n); });
    }
    int levelUpCount = 0;
    std::vector<int> changes;
    eng::Subscription levelUps, xpChanged;
};

TEST_F(XPManagerTest, SurplusCarriesOverAcrossSeveralLevels) {
    // 35 - 10 - 20 leaves 5 at level 2, where 30 are needed and 25 are missing. The change event
    // carries the whole gain of 35, not the remainder.
    xp->AddXP(35);
    EXPECT_EQ(xp->CurrentLevel(), 2);
    EXPECT_EQ(xp->CurrentXp(), 5);
    EXPECT_EQ(xp->TotalXPForNextLevel(), 30);
    EXPECT_EQ(xp->XPMissingForNextLevel(), 25);
    EXPECT_EQ(levelUpCount, 2);
    EXPECT_EQ(changes, (std::vector<int>{35}));
    Restart();
    EXPECT_EQ(xp->CurrentLevel(), 2);
    EXPECT_EQ(xp->CurrentXp(), 5);
}

TEST_F(XPManagerTest, ExactThresholdLevelsUpWithNothingLeft) {
    xp->AddXP(10);
    EXPECT_EQ(xp->CurrentLevel(), 1);
    EXPECT_EQ(xp->CurrentXp(), 0);
    EXPECT_FALSE(xp->CanLevelUp());
}

TEST_F(XPManagerTest, AtTheMaximumXPOnlyAccumulates) {
    // Sets the level directly, so no level-up event is raised on the way.
    game::DataManager::PlayerLevel().SetValue(3);
    EXPECT_TRUE(xp->IsMaxLevel());
    EXPECT_EQ(xp->TotalXPForNextLevel(), 0);
    EXPECT_EQ(xp->XPMissingForNextLevel(), 0);
    xp->AddXP(500);
    EXPECT_FALSE(xp->CanLevelUp());
    EXPECT_EQ(xp->CurrentLevel(), 3);
    EXPECT_EQ(xp->CurrentXp(), 500);
    EXPECT_EQ(levelUpCount, 0);
}

TEST_F(XPManagerTest, NegativeGainIsRefused) {
    xp->AddXP(4);
    eng::LogCapture log;
    xp->AddXP(-9);
    EXPECT_EQ(xp->CurrentXp(), 4);
    EXPECT_EQ(log.Messages(eng::LogLevel::Error).size(), 1u);
    EXPECT_EQ(changes, (std::vector<int>{4}));
}

TEST_F(XPManagerTest, SecondManagerDestroysItself) {
    auto* other = eng::GameObject::Create("XPManager2");
    // This manager has a single threshold, so a MaxLevel of 3 below shows that the first one's
    // settings are still in force.
    other->AddComponent<game::XPManager>(econtest::MakeXP({1}));
    runtime.Step();
    EXPECT_EQ(game::XPManager::Instance(), xp);
    EXPECT_EQ(game::XPManager::Instance()->MaxLevel(), 3);
}

}  // namespace
