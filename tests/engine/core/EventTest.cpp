#include <gtest/gtest.h>

#include "engine/core/Event.h"

using eng::Event;
using eng::EventToken;

TEST(Event, RaisingWithNoSubscribersDoesNothing) {
    Event<int> e;
    e.Invoke(3);
    EXPECT_TRUE(e.Empty());
}

TEST(Event, SubscribersChangingDuringARaise) {
    Event<> e;
    std::vector<std::string> calls;
    EventToken second = 0, third = 0;
    e.Add([&] {
        calls.push_back("first");
        e.Remove(second);  // removed before its turn: not called in this raise
        third = e.Add([&] { calls.push_back("third"); });  // added: waits for the next raise
    });
    second = e.Add([&] { calls.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    e.Remove(0);
    e.Invoke();
    // "first" adds yet another "third"; the one added last raise runs now.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST(Event, HandlerRemovingItselfAndSubscriptionRaii) {
    Event<int> e;
    int sum = 0;
    EventToken self = 0;
    self = e.Add([&](int v) {
        sum += v;
        e.Remove(self);
    });
    e.Invoke(5);
    e.Invoke(5);
    EXPECT_EQ(sum, 5);
    {
        eng::Subscription sub(e, [&](int v) { sum += v * 10; });
        e.Invoke(1);
    }
    e.Invoke(1);
    EXPECT_EQ(sum, 15);
}
