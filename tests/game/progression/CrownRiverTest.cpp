/*
 * Exercises the crown river animation of UIManager by putting scores into the preferences store,
 * building a small scene in code and stepping frames. The manager compares totalWins with
 * displayedWins and sends one crown per missing win along an arc. The fill grows as crowns land,
 * and the new displayedWins is in the store once the run is over. Tests write scores before the
 * first step and attach their callbacks between MakeRiver and that step, so the first launch is
 * not missed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/progression/UIManager.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::UIManager;

// A river from (0, 0) to (1000, 0) with crowns spawned at (500, -400).
struct River {
    // Fill and points are children of this object, so moving or destroying it takes them along.
    eng::RectTransform* root;
    UIManager* manager;
    eng::UIImage* fill;
};

// Passing false leaves the spawn point and the crown template unset, which puts the manager on its
// path without flights.
River MakeRiver(bool withCrowns = true) {
    River r;
    r.root = eng::RectTransform::Create("River");
    auto* fillRect = eng::RectTransform::Create("Fill", r.root);
    r.fill = fillRect->gameObject().AddComponent<eng::UIImage>();
    r.fill->setType(eng::UIImage::Type::Filled);
    r.fill->setFillMethod(eng::UIImage::FillMethod::Horizontal);
    // Points hang under the root so that they shift with the page; the page-move test depends on
    // that.
    auto point = [&](const char* name, eng::Vec3 at) {
        eng::GameObject* object = eng::GameObject::Create(name, &r.root->transform());
        object->transform().setPosition(at);
        return &object->transform();
    };
    // The component is added first and wired afterwards, so the references must be complete before
    // a runtime step starts the animation.
    r.manager = r.root->gameObject().AddComponent<UIManager>();
    r.manager->fillRiver = r.fill;
    r.manager->riverStartPoint = point("Start", {0, 0, 0});
    r.manager->riverEndPoint = point("End", {1000, 0, 0});
    if (withCrowns) {
        r.manager->crownSpawnPoint = point("Spawn", {500, -400, 0});
        r.manager->crownTemplate = eng::ObjectTemplate{
            "Crown", [](eng::GameObject& crown) { crown.AddComponent<eng::UIImage>(); }};
    }
    return r;
}

class CrownRiverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A counter stands in for the battle scene, so a scene change shows up as a number. The
        // callback captures this, which is why TearDown clears the registry before the fixture
        // goes away.
        eng::SceneManager::Register("SampleScene", [this] { ++battlesLoaded; });
    }
    void TearDown() override { eng::SceneManager::ClearRegistry(); }

    // One play by default keeps a test off the fresh install path, which would leave the menu for
    // a battle.
    void Scores(int total, int displayed, int plays = 1) {
        auto& store = eng::PreferencesStore::Get();
        store.SetInt("totalWins", total);
        store.SetInt("displayedWins", displayed);
        store.SetInt("totalPlays", plays);
    }

    test::TestRuntime runtime;
    int battlesLoaded = 0;
};

TEST_F(CrownRiverTest, FreshInstallGoesStraightIntoATutorialBattle) {
    auto& store = eng::PreferencesStore::Get();
    MakeRiver();
    runtime.Step(2);
    // The defaults of -1 and -9999 differ from the expected values, so a key that was not written
    // fails the check instead of passing as 0 or -4.
    EXPECT_EQ(store.GetInt("totalPlays", -1), 0);
    EXPECT_EQ(store.GetInt("Handicap", -9999), -4);
    EXPECT_EQ(store.GetString("ActiveEnemyNick"), "Tutor Bot");
    EXPECT_EQ(battlesLoaded, 1);
}

TEST_F(CrownRiverTest, APlayerWhoHasPlayedStaysOnTheMenuWithStoredValuesKept) {
    auto& store = eng::PreferencesStore::Get();
    Scores(0, 0, 2);
    // A handicap of 3 differs from the tutorial's -4, so an overwrite on this path would be
    // noticed.
    store.SetInt("Handicap", 3);
    MakeRiver();
    runtime.Step(2);
    EXPECT_EQ(store.GetInt("totalPlays", -1), 2);
    EXPECT_EQ(store.GetInt("Handicap", -9999), 3);
    EXPECT_EQ(battlesLoaded, 0);
}

TEST_F(CrownRiverTest, NewCrownsFlyOneAfterAnotherAndTheShownScoreIsStored) {
    Scores(3, 0);
    River river = MakeRiver();
    std::vector<std::pair<int, double>> launches;
    river.manager->onCrownLaunched = [&](int n) { launches.emplace_back(n, eng::Time::time()); };
    eng::LogCapture log;
    runtime.Step();
    EXPECT_EQ(river.fill->fillAmount(), 0);
    EXPECT_TRUE(river.manager->IsAnimating());
    EXPECT_TRUE(log.Contains("[UIManager] Animando río de 0 a 3 victorias con 3 coronas"));

    // Mid-flight the crowns are on their arcs, above the straight line to the river.
    runtime.RunSeconds(0.5);
    ASSERT_FALSE(river.manager->activeCrowns().empty());
    // Crown 1 aims at x = 10, y = 0, so halfway along a straight line from (500, -400) its y would
    // be -200. A higher value proves the bend.
    EXPECT_GT(river.manager->activeCrowns()[0]->transform().position().y, -200);

    ASSERT_TRUE(runtime.RunUntil([&] { return !river.manager->IsAnimating(); }, 5));
    ASSERT_EQ(launches.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(launches[static_cast<size_t>(i)].first, i + 1);
        // Launches fall on frame boundaries, so the 0.3 s gap gets a tolerance of 1.5 / 60 = 0.025
        // s.
        if (i > 0) {
            EXPECT_NEAR(launches[static_cast<size_t>(i)].second -
                            launches[static_cast<size_t>(i - 1)].second,
                        0.3, 1.5 / 60);
        }
    }
    // Three wins out of 100 fill 0.03 of the river. By the same share crown 2 is logged at 2 / 100
    // * 1000 = 20.
    EXPECT_FLOAT_EQ(river.fill->fillAmount(), 0.03f);
    EXPECT_EQ(eng::PreferencesStore::Get().GetInt("displayedWins", 0), 3);
    EXPECT_EQ(river.manager->GetDisplayedWins(), 3);
    EXPECT_TRUE(river.manager->activeCrowns().empty());
    EXPECT_TRUE(log.Contains("[UIManager] Animación del río completada en 3 victorias"));
    EXPECT_TRUE(
        log.Contains("[UIManager] Corona #2 -> Fill: 0.02 | Method: 0 | Origin: 0 -> "
                     "(20.00, 0.00, 0.00)"));

    // Back on the menu with nothing new: no crowns.
    eng::World::DestroyImmediate(&river.root->gameObject());
    launches.clear();
    // displayedWins now equals totalWins at 3, so the second manager starts with the fill at 0.03
    // and has nothing to launch.
    River again = MakeRiver();
    again.manager->onCrownLaunched = [&](int n) { launches.emplace_back(n, 0); };
    runtime.RunSeconds(1);
    EXPECT_TRUE(launches.empty());
    EXPECT_FLOAT_EQ(again.fill->fillAmount(), 0.03f);
}

// A swipe slides the menu page (and the river on it) while crowns are in the air: they land on
// the river where it is now, not where it was when they took off.
TEST_F(CrownRiverTest, CrownsInFlightMoveWithTheirPage) {
    Scores(2, 0);
    River river = MakeRiver();
    // Refs rather than raw pointers, because a crown may be destroyed while the map still holds
    // it; Get() then returns null.
    std::map<int, eng::Ref<eng::GameObject>> crowns;
    std::map<int, eng::Vec3> landed;
    river.manager->onCrownLaunched = [&](int n) {
        // The callback runs after the new crown was appended, so the last active crown is number
        // n.
        crowns[n] = river.manager->activeCrowns().back();
    };
    river.manager->onShownWinsChanged = [&](int n) {
        // Only the first report with a live crown counts for a number. Subtracting the root's
        // position makes the landing point relative to the page.
        if (eng::GameObject* crown = crowns[n].Get(); crown && !landed.count(n))
            landed[n] = crown->transform().position() - river.root->transform().position();
    };
    // Both crowns are in flight (launched at 0 s and 0.3 s, a second each) when the page moves.
    runtime.RunSeconds(0.5);
    ASSERT_EQ(river.manager->activeCrowns().size(), 2u);
    const eng::Vec3 page = river.root->transform().position();
    // Had crown 1 kept its old target, it would land at (10 + 400, -250) relative to the moved
    // page instead of at (10, 0).
    river.root->transform().setPosition(page + eng::Vec3{-400, 250, 0});
    ASSERT_TRUE(runtime.RunUntil([&] { return !river.manager->IsAnimating(); }, 5));
    ASSERT_EQ(landed.size(), 2u);
    for (const auto& [n, at] : landed) {
        // The river runs from the page's (0, 0) to (1000, 0); a crown lands at its share of 100.
        EXPECT_NEAR(at.x, 10.0f * static_cast<float>(n), 0.5f) << n;
        EXPECT_NEAR(at.y, 0, 0.5f) << n;
    }
}

TEST_F(CrownRiverTest, LeavingMidAnimationReplaysItNextTime) {
    Scores(5, 2);
    River river = MakeRiver();
    // At 0.7 s crowns 3, 4 and 5 have launched (0, 0.3 and 0.6 s), but with a flight of one second
    // none has landed.
    runtime.RunSeconds(0.7);
    ASSERT_TRUE(river.manager->IsAnimating());
    std::vector<eng::Ref<eng::GameObject>> crowns = river.manager->activeCrowns();
    ASSERT_FALSE(crowns.empty());
    eng::World::Destroy(&river.root->gameObject());
    runtime.Step();
    for (auto& crown : crowns) EXPECT_FALSE(crown.Get());
    // The interrupted run leaves the stored 2 untouched, and that is what lets the next menu
    // replay crowns 3 to 5.
    EXPECT_EQ(eng::PreferencesStore::Get().GetInt("displayedWins", 0), 2);

    River again = MakeRiver();
    std::vector<int> numbers;
    again.manager->onCrownLaunched = [&](int n) { numbers.push_back(n); };
    // Waiting for a first launch as well keeps the condition from holding before the animation has
    // begun.
    ASSERT_TRUE(
        runtime.RunUntil([&] { return !numbers.empty() && !again.manager->IsAnimating(); }, 5));
    EXPECT_EQ(numbers, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(eng::PreferencesStore::Get().GetInt("displayedWins", 0), 5);
}

TEST_F(CrownRiverTest, ScoresBeyondTheRiverLandAtItsEnd) {
    Scores(150, 100);
    River river = MakeRiver();
    std::vector<int> numbers;
    river.manager->onCrownLaunched = [&](int n) { numbers.push_back(n); };
    runtime.Step();
    EXPECT_FLOAT_EQ(river.fill->fillAmount(), 1);
    // Targets are clamped at the river's end: 100 wins already reach x = 1000, and 1000 wins go no
    // further.
    for (int n : {100, 101, 150, 1000}) {
        const eng::Vec3 at = river.manager->CalculateRiverTargetPosition(n);
        EXPECT_FLOAT_EQ(at.x, 1000) << n;
    }
    // Fifty crowns 0.3 s apart need about 49 * 0.3 + 1 = 15.7 s, hence the longer limit. Their
    // numbers still run past the clamp, from 101 to 150.
    ASSERT_TRUE(runtime.RunUntil([&] { return !river.manager->IsAnimating(); }, 30));
    ASSERT_EQ(numbers.size(), 50u);
    EXPECT_EQ(numbers.front(), 101);
    EXPECT_EQ(numbers.back(), 150);
    EXPECT_FLOAT_EQ(river.fill->fillAmount(), 1);
    EXPECT_EQ(eng::PreferencesStore::Get().GetInt("displayedWins", 0), 150);
}

// No frame is stepped here: the target is computed directly from the wired references and the
// current fill settings.
TEST_F(CrownRiverTest, TargetPointFollowsTheFillDirection) {
    Scores(0, 0);
    River river = MakeRiver();
    using M = eng::UIImage::FillMethod;
    struct Case {
        M method;
        int origin;
        int wins;
        float x;
    };
    // Origin 1 measures from the far end, so 25 wins give 1000 - 250 = 750. Vertical fills use the
    // same start-to-end line, radial ones aim at its middle whatever the score, and negative wins
    // clamp to 0.
    const Case cases[] = {
        {M::Horizontal, 0, 25, 250}, {M::Horizontal, 1, 25, 750}, {M::Vertical, 1, 10, 900},
        {M::Vertical, 0, 10, 100},   {M::Radial90, 0, 25, 500},   {M::Radial180, 1, 80, 500},
        {M::Radial360, 2, 0, 500},   {M::Horizontal, 0, -5, 0},
    };
    for (const Case& c : cases) {
        river.fill->setFillMethod(c.method);
        river.fill->setFillOrigin(c.origin);
        EXPECT_FLOAT_EQ(river.manager->CalculateRiverTargetPosition(c.wins).x, c.x)
            << static_cast<int>(c.method) << " origin " << c.origin << " wins " << c.wins;
    }
    // At t = 0.5 the control point weighs one half, so y = 0.5 * 100 = 50 and the curve stays
    // below it. With t = 2 the result is the end point; an unclamped quadratic curve would give x
    // = 200.
    const eng::Vec3 mid =
        UIManager::CalculateArcPosition({0, 0, 0}, {50, 100, 0}, {100, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 50);
    EXPECT_FLOAT_EQ(mid.y, 50);
    EXPECT_FLOAT_EQ(UIManager::CalculateArcPosition({0, 0, 0}, {50, 100, 0}, {100, 0, 0}, 2).x,
                    100);

    eng::LogCapture log;
    // Without an end point the calculation logs a message and falls back to the origin.
    river.manager->riverEndPoint.Reset();
    const eng::Vec3 fallback = river.manager->CalculateRiverTargetPosition(10);
    EXPECT_EQ(std::tie(fallback.x, fallback.y), std::make_tuple(0.0f, 0.0f));
    EXPECT_TRUE(
        log.Contains("[UIManager] Faltan referencias de río para calcular posición objetivo"));
}

TEST_F(CrownRiverTest, WithoutACrownTemplateTheRiverStillFillsAndStores) {
    Scores(2, 0);
    eng::LogCapture log;
    River river = MakeRiver(false);
    // The time condition lets the start frames pass, since an idle manager would satisfy the other
    // half at once.
    ASSERT_TRUE(runtime.RunUntil(
        [&] { return eng::Time::time() > 0.1 && !river.manager->IsAnimating(); }, 5));
    // Two missing wins give two messages, yet the fill and the stored score still advance to 2.
    EXPECT_EQ(log.Count("[UIManager] Faltan referencias para animar coronas"), 2);
    EXPECT_FLOAT_EQ(river.fill->fillAmount(), 0.02f);
    EXPECT_EQ(eng::PreferencesStore::Get().GetInt("displayedWins", 0), 2);
}

}  // namespace
