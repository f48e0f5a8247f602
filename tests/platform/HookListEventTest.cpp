/*
 * Checks two callback containers: HookList, which threads a value through its functions, and
 * Event, which hands the same value to its listeners. Small owner objects supply the member
 * functions, and results are read from the returned number or from a shared list of strings. Both
 * run in the order of adding, yet they differ on duplicates: HookList removes the first match and
 * Event the last. Both are also checked with a callback that removes itself while a run is in
 * progress.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/HookList.h"

namespace Vostrel {
namespace {

struct Shield {
    int blocked = 0;
    HookList<int(int, int)>* list = nullptr;
    int Halve(int damage, int) { return damage / 2; }
    int AddTen(int damage, int) { return damage + 10; }
    // Acts as a one-hit barrier: it drops the incoming damage and hands 0 to the next function. It
    // removes its own entry while the list is running, so list must be set before the run.
    int OneShot(int, int) {
        ++blocked;
        list->Remove(this, &Shield::OneShot);
        return 0;
    }
};

TEST(HookList, RunsInRegistrationOrderPassingEachResultOn) {
    Shield a;
    HookList<int(int, int)> list;
    EXPECT_EQ(list.Run(40, 0), 40) << "an empty list leaves the value unchanged";
    list.Add(&a, &Shield::Halve);
    list.Add(&a, &Shield::AddTen);
    EXPECT_EQ(list.Run(40, 0), 30);  // (40 / 2) + 10, not (40 + 10) / 2
}

TEST(HookList, RemoveTakesTheFirstEntryOfThatOwnerAndFunctionOnly) {
    Shield a, b;
    HookList<int(int, int)> list;
    list.Add(&a, &Shield::AddTen);
    list.Add(&b, &Shield::AddTen);
    // Halve sits between the AddTen entries to make the removal visible: taking a's last AddTen
    // instead would give (0 + 10 + 10) / 2 = 10, not 15.
    list.Add(&a, &Shield::Halve);
    list.Add(&a, &Shield::AddTen);
    list.Remove(&a, &Shield::AddTen);  // the first of a's two AddTen
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.Run(0, 0), 15);    // b +10 -> 10, a /2 -> 5, a +10 -> 15
    list.Remove(&b, &Shield::Halve);  // never added: nothing happens
    EXPECT_EQ(list.Count(), 3u);
}

TEST(HookList, RunOverCopyLetsAFunctionRemoveItselfMidRun) {
    Shield barrier, later;
    HookList<int(int, int)> list;
    barrier.list = &list;
    list.Add(&barrier, &Shield::OneShot);
    list.Add(&later, &Shield::AddTen);
    EXPECT_EQ(list.RunOverCopy(50, 0), 10) << "the function after the barrier still runs";
    EXPECT_EQ(list.RunOverCopy(50, 0), 60) << "the barrier is gone for the next hit";
    EXPECT_EQ(barrier.blocked, 1);
}

TEST(HookList, TaggedLambdasAreToldApartByTag) {
    int owner = 0;
    HookList<int(int)> list;
    list.Add(DelegateKey::Tagged(&owner, 1), [](int v) { return v * 3; });
    list.Add(DelegateKey::Tagged(&owner, 2), [](int v) { return v + 1; });
    // Only v + 1 is left, so 5 gives 6; with both functions in place it would be 16.
    list.Remove(DelegateKey::Tagged(&owner, 1));
    EXPECT_EQ(list.Run(5), 6);
}

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    Event<int>* event = nullptr;
    void On(int v) { calls->push_back(name + std::to_string(v)); }
    void OnceThenLeave(int v) {
        calls->push_back(name + "once" + std::to_string(v));
        event->Unsubscribe(this, &Listener::OnceThenLeave);
    }
};

TEST(Event, RaisesInSubscriptionOrderAndUnsubscribeRemovesTheLastMatch) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    Event<int> event;
    event.Raise(1);  // nobody listens: nothing happens
    event.Subscribe(&a, &Listener::On);
    event.Subscribe(&b, &Listener::On);
    event.Subscribe(&a, &Listener::On);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2", "a2"}));

    calls.clear();
    event.Unsubscribe(&a, &Listener::On);  // the last of a's two subscriptions
    event.Raise(3);
    // Removing the first match instead would give b3, a3.
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));
}

TEST(Event, AHandlerThatUnsubscribesDuringARaiseStillLetsTheOthersRun) {
    std::vector<std::string> calls;
    Event<int> event;
    // The event is declared before the listeners because they take its address to unsubscribe
    // themselves.
    Listener a{&calls, "a", &event}, b{&calls, "b", &event};
    event.Subscribe(&a, &Listener::OnceThenLeave);
    event.Subscribe(&b, &Listener::On);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"aonce1", "b1", "b2"}));
}

}  // namespace
}  // namespace Vostrel
