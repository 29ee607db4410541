/*
 * Pins down how values reach subscribers: at once, in subscription order, and for as long as the
 * Subscription handle lives. Callbacks append to a local list or counter, which is compared after
 * the sends. The harder tests change the subscriber list, clear it or throw from inside a
 * callback, then send again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/Reactive/ObservableValue.h"
#include "Engine/Reactive/Subject.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

TEST(SubjectTest, NotifiesSynchronouslyInSubscriptionOrder) {
    Subject<int> subject;
    std::vector<std::string> calls;
    Subscription a = subject.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Subscription b = subject.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    // Recorded once OnNext has come back, so its place at the end proves that no callback was put
    // off until later.
    calls.push_back("returned");
    EXPECT_THAT(calls, ElementsAre("a1", "b1", "returned"));
}

TEST(SubjectTest, KeepsNoHistory) {
    Subject<int> subject;
    // Nobody is subscribed yet, so 1 is lost; a subject that replayed its last value would make
    // seen {1, 2}.
    subject.OnNext(1);
    std::vector<int> seen;
    Subscription s = subject.Subscribe([&](int v) { seen.push_back(v); });
    subject.OnNext(2);
    EXPECT_THAT(seen, ElementsAre(2));
}

TEST(SubjectTest, DisposingOrDroppingTheHandleStopsNotifications) {
    Subject<int> subject;
    int count = 0;
    Subscription kept = subject.Subscribe([&](int) { ++count; });
    { Subscription dropped = subject.Subscribe([&](int) { count += 100; }); }
    subject.OnNext(0);
    kept.Dispose();
    subject.OnNext(0);
    // The dropped handle died before the first send, or count would have gained 100; the 1 is the
    // single send that kept heard.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(subject.SubscriberCount(), 0u);
}

TEST(SubjectTest, SubscribersMayChangeTheListAndSendFromInsideANotification) {
    Subject<int> subject;
    std::vector<std::string> calls;
    // Declared outside the callback that captures them by reference; a handle local to it would
    // unsubscribe late as soon as the callback returned.
    Subscription late;
    Subscription second;
    Subscription first = subject.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        if (v == 1) {
            second.Dispose();  // not called for this value any more
            late = subject.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
            subject.OnNext(2);  // nested send
        }
    });
    second = subject.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
    subject.OnNext(1);
    // OnNext(1) calls first, which drops second, adds late and sends 2. Having joined during the
    // outer send, late hears neither 1 nor the nested 2 and starts with 3.
    EXPECT_THAT(calls, ElementsAre("first1", "first2"));
    subject.OnNext(3);
    EXPECT_THAT(calls, ElementsAre("first1", "first2", "first3", "late3"));
}

TEST(SubjectTest, ClearingDropsEverySubscriberAndLaterOnesStillHear) {
    Subject<int> subject;
    std::vector<std::string> calls;
    Subscription second;
    Subscription first = subject.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        if (v == 1) subject.Clear();  // the second is not called for this value either
    });
    second = subject.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
    subject.OnNext(1);
    EXPECT_EQ(subject.SubscriberCount(), 0u);
    Subscription after = subject.Subscribe([&](int v) { calls.push_back("after" + std::to_string(v)); });
    first.Dispose();  // spent: harmless
    subject.OnNext(2);
    EXPECT_THAT(calls, ElementsAre("first1", "after2"));
}

TEST(SubjectTest, AHandleOutlivingItsSubjectIsHarmless) {
    Subscription s;
    {
        Subject<int> subject;
        s = subject.Subscribe([](int) {});
    }
    // The subject is already destroyed here, so Dispose must manage without touching it.
    s.Dispose();
    EXPECT_TRUE(s.IsDisposed());
}

TEST(SubscriptionListTest, DisposesEverythingItHolds) {
    Subject<Unit> subject;
    int count = 0;
    SubscriptionList list;
    list.Add(subject.Subscribe([&](Unit) { ++count; }));
    list.Add(subject.Subscribe([&](Unit) { ++count; }));
    subject.OnNext({});
    list.DisposeAll();
    subject.OnNext({});
    EXPECT_EQ(count, 2);
}

TEST(ObservableValueTest, HandsTheCurrentValueToANewSubscriberAndSkipsEqualAssignments) {
    ObservableValue<int> money(10);
    std::vector<int> seen;
    Subscription s = money.Subscribe([&](int v) { seen.push_back(v); });
    money.SetValue(10);
    money.SetValue(25);
    money.SetValue(25);
    // 10 arrives on subscribing; setting 10 again and the second 25 change nothing and send
    // nothing.
    EXPECT_THAT(seen, ElementsAre(10, 25));
    EXPECT_EQ(money.Value(), 25);
}

}  // namespace

namespace {

TEST(SubjectTest, AThrowingSubscriberLeavesTheSubjectWorking) {
    Subject<int> subject;
    std::vector<int> seen;
    Subscription thrower = subject.Subscribe([](int v) {
        if (v == 1) throw std::runtime_error("bad subscriber");
    });
    // The exception passes out of OnNext to the sender; the rest checks that disposing,
    // subscribing and sending still work after the interrupted send.
    EXPECT_THROW(subject.OnNext(1), std::runtime_error);
    thrower.Dispose();
    Subscription later = subject.Subscribe([&](int v) { seen.push_back(v); });
    subject.OnNext(2);
    EXPECT_THAT(seen, ElementsAre(2));
    EXPECT_EQ(subject.SubscriberCount(), 1u);
}

}  // namespace
