// Trigger Stays reach the components of a receiver's object and of its body's object every step,
// whatever a hook does to those objects in the middle of a delivery.
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using physics_test::HookLog;
using physics_test::PhysicsTest;

namespace {

// Writes the steps of its trigger Stays where the test can read them after it is destroyed.
class StayRecorder : public Component {
  public:
    std::vector<int64_t>* steps = nullptr;
    void SetIdle(bool idle) { SetStayHooksIdle(idle); }
    void OnTriggerStay2D(Collider2D&) override { steps->push_back(Physics2D::StepCount()); }
};

// The ship's components around the actor: before it and after it in the list, and one the
// action may add; with the steps each heard a Stay in.
struct ShipLogs {
    StayRecorder* before = nullptr;
    StayRecorder* after = nullptr;
    StayRecorder* added = nullptr;
    std::vector<int64_t> beforeSteps, afterSteps, addedSteps;
    GameObject* area = nullptr;

    void Add(GameObject& ship) {
        added = ship.AddComponent<StayRecorder>();
        added->steps = &addedSteps;
    }
};

// Runs the action on its own third trigger Stay.
class StayActor : public Component {
  public:
    std::function<void(StayActor&)> act;
    int stays = 0;
    int64_t actedAt = -1;
    void OnTriggerStay2D(Collider2D&) override {
        if (++stays != 3 || !act) return;
        actedAt = Physics2D::StepCount();
        act(*this);
    }
};

struct StayAction {
    const char* name;
    std::function<void(StayActor&, ShipLogs&)> act;
    // The last step each log hears a Stay, relative to the step of the action; kEvery: every
    // step to the end. An added one hears them from the step of the action on.
    int beforeLast, afterLast;
    bool adds = false;
};
constexpr int kEvery = 1000;
void PrintTo(const StayAction& action, std::ostream* os) {
    *os << action.name;
}

class TriggerStayActionTest : public PhysicsTest,
                              public ::testing::WithParamInterface<StayAction> {};

// [first, last] of the steps of a log's Stays, which must come one every step.
std::pair<int64_t, int64_t> StaySpan(const std::vector<int64_t>& steps) {
    if (steps.empty()) return {-1, -1};
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i], steps[i - 1] + 1);
    return {steps.front(), steps.back()};
}
std::pair<int64_t, int64_t> StaySpan(const HookLog& log) {
    return StaySpan(log.Steps("TriggerStay"));
}

TEST_P(TriggerStayActionTest, HooksMayChangeTheObjectsTheyAreCalledOn) {
    const StayAction& action = GetParam();
    ShipLogs logs;
    logs.area = Box("area", {0, 0}, {4, 4}, true);
    GameObject* ship = Ball("ship", {0, 0});
    Body(ship).setGravityScale(0);
    logs.before = ship->AddComponent<StayRecorder>();
    logs.before->steps = &logs.beforeSteps;
    auto* actor = ship->AddComponent<StayActor>();
    logs.after = ship->AddComponent<StayRecorder>();
    logs.after->steps = &logs.afterSteps;
    actor->act = [&](StayActor& self) { action.act(self, logs); };
    // Few enough steps that the resting ship does not fall asleep.
    RunSteps(10);
    const int64_t end = Physics2D::StepCount();
    const int64_t at = actor->actedAt;
    ASSERT_GT(at, 0);
    ASSERT_LT(at, end - 3);

    auto last = [&](int rel) { return rel == kEvery ? end : at + rel; };
    const int64_t firstStay = StaySpan(logs.beforeSteps).first;
    EXPECT_EQ(StaySpan(logs.beforeSteps), std::make_pair(firstStay, last(action.beforeLast)));
    EXPECT_EQ(StaySpan(logs.afterSteps), std::make_pair(firstStay, last(action.afterLast)));
    if (action.adds) {
        EXPECT_EQ(StaySpan(logs.addedSteps), std::make_pair(at, end));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, TriggerStayActionTest,
    ::testing::Values(
        StayAction{"AddsALog", [](StayActor& self, ShipLogs& logs) { logs.Add(self.gameObject()); },
                   kEvery, kEvery, true},
        StayAction{"AddsALogAndDestroysOne",
                   [](StayActor& self, ShipLogs& logs) {
                       World::Destroy(logs.before);
                       logs.Add(self.gameObject());
                   },
                   0, kEvery, true},
        StayAction{"DestroysTheLogBeforeIt",
                   [](StayActor&, ShipLogs& logs) { World::Destroy(logs.before); }, 0, kEvery},
        StayAction{"DestroysTheLogAfterIt",
                   [](StayActor&, ShipLogs& logs) { World::Destroy(logs.after); }, kEvery, -1},
        StayAction{"DestroysItself", [](StayActor& self, ShipLogs&) { World::Destroy(&self); },
                   kEvery, kEvery},
        StayAction{"IdlesTheLogAfterIt",
                   [](StayActor&, ShipLogs& logs) { logs.after->SetIdle(true); }, kEvery, -1},
        StayAction{"DestroysTheAreaAtOnce",
                   [](StayActor&, ShipLogs& logs) { World::DestroyImmediate(logs.area); }, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A trigger on a child object reaches the body it rides on: after the child moves to another
// body, that body's object takes the Stays, and the old one hears no more of them.
TEST_F(PhysicsTest, TriggerStaysFollowAChildMovedToAnotherBody) {
    auto makeShip = [&](const char* name, Vec2 at) {
        GameObject* ship = Ball(name, at);
        Body(ship).setGravityScale(0);
        return ship;
    };
    GameObject* first = makeShip("first", {0, 0});
    GameObject* second = makeShip("second", {0, 10});
    auto* firstLog = first->AddComponent<HookLog>();
    auto* secondLog = second->AddComponent<HookLog>();
    GameObject* weapon = GameObject::Create("weapon", &first->transform());
    weapon->transform().setLocalPosition({3, 0, 0});
    auto* area = weapon->AddComponent<CircleCollider2D>();
    area->setRadius(1);
    area->setIsTrigger(true);
    auto* weaponLog = weapon->AddComponent<HookLog>();
    Box("rock", {3, 0}, {0.5f, 0.5f});
    RunSteps(4);
    ASSERT_GE(firstLog->Count("TriggerStay"), 2);
    ASSERT_EQ(secondLog->Count("TriggerStay"), 0);

    weapon->transform().SetParent(&second->transform());
    const int64_t moved = Physics2D::StepCount();
    const int firstStays = firstLog->Count("TriggerStay");
    RunSteps(4);
    EXPECT_EQ(area->attachedRigidbody(), &Body(second));
    EXPECT_EQ(firstLog->Count("TriggerStay"), firstStays);
    // The child's own Stays go on without a gap.
    EXPECT_EQ(StaySpan(*weaponLog).second, Physics2D::StepCount());
    const auto secondSteps = secondLog->Steps("TriggerStay");
    ASSERT_FALSE(secondSteps.empty());
    EXPECT_GT(secondSteps.front(), moved);
    EXPECT_EQ(secondSteps.back(), Physics2D::StepCount());
    EXPECT_EQ(secondLog->entries.back().other, "rock");
}

}  // namespace
