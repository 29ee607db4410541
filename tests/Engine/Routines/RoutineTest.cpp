/*
 * Starts coroutines on components of a world and steps that world frame by frame to check when
 * each wait resumes. A routine runs inside StartRoutine up to the first wait that suspends it;
 * from then on RunFrame drives it. Routines write to a log or set flags held by the test, and the
 * assertions between frames read the order of events from there. Stopping, deactivating, throwing
 * and cancelling end routines early.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "tests/Support/LogCapture.h"
#include "Engine/Routines/Cancellation.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

constexpr float Frame = 0.02f;

struct Host : Component {
    std::vector<std::string>* log = nullptr;
    void OnUpdate() override {
        if (log) log->push_back("Update");
    }
    void OnLateUpdate() override {
        if (log) log->push_back("LateUpdate");
    }
    void OnFixedUpdate() override {
        if (log) log->push_back("FixedUpdate");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        object = world.CreateObject("Host");
        host = object->AddComponent<Host>();
        world.RunFrame(Frame);  // past the start callbacks
    }
    // Declared before the world and so destroyed after it: routines still suspended when a test
    // ends hold references to this vector.
    std::vector<std::string> log;
    World world;
    GameObject* object;
    Host* host;
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("first");
    co_await NextFrame{};
    log.push_back("second");
    co_await EndOfFrame{};
    log.push_back("end of frame");
    co_await NextPhysicsStep{};
    log.push_back("physics");
}

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCallThenEachWaitResumesInItsPhase) {
    RoutineHandle handle = host->StartRoutine(Steps(log));
    EXPECT_THAT(log, ElementsAre("first"));
    host->log = &log;
    world.RunFrame(Frame);
    world.RunFrame(Frame);
    // The end-of-frame step comes after the first frame's FixedUpdate, so the physics wait it
    // begins can resume only in the second frame.
    EXPECT_THAT(log, ElementsAre("first", "FixedUpdate", "Update", "second", "LateUpdate", "end of frame",
                                 "FixedUpdate", "physics", "Update", "LateUpdate"));
    EXPECT_TRUE(handle.IsDone());
}

Routine WaitScaled(bool& done) {
    co_await WaitForSeconds{0.5f};
    done = true;
}

Routine WaitRealtime(bool& done) {
    co_await WaitForSecondsRealtime{0.5f};
    done = true;
}

TEST_F(RoutineTest, TimedWaitsUseScaledOrUnscaledTime) {
    bool scaled = false;
    bool realtime = false;
    // At half speed 0.5 scaled seconds take 1 s of real time: the realtime wait ends in frame 25
    // (25 x 0.02), the scaled one in frame 50 (50 x 0.02 x 0.5).
    world.GetClock().SetTimeScale(0.5f);
    host->StartRoutine(WaitScaled(scaled));
    host->StartRoutine(WaitRealtime(realtime));
    world.RunFrames(24, Frame);  // 0.48 s of real time
    EXPECT_FALSE(realtime);
    world.RunFrame(Frame);
    EXPECT_TRUE(realtime);
    world.RunFrames(24, Frame);
    EXPECT_FALSE(scaled) << "0.49 scaled seconds so far";
    world.RunFrame(Frame);
    EXPECT_TRUE(scaled);
}

// The name is taken by value to live in the coroutine's own state, since a reference to the
// caller's temporary would dangle after the first wait. The log must outlive the routine.
Routine WaitThenLog(float seconds, std::string name, std::vector<std::string>& log) {
    co_await WaitForSeconds{seconds};
    log.push_back(name);
    co_await WaitForSeconds{seconds};
    log.push_back(name + " again");
}

// Timed waits of different lengths, one of them stopped on the way: each wakes in the frame its
// time is up (two due in one frame in the order they began to wait), the stopped one never.
TEST_F(RoutineTest, TimedWaitsWakeInTheFrameTheirTimeIsUpAndAStoppedOneNever) {
    host->StartRoutine(WaitThenLog(0.1f, "a", log));
    const RoutineHandle stopped = host->StartRoutine(WaitThenLog(0.15f, "stopped", log));
    host->StartRoutine(WaitThenLog(0.3f, "c", log));
    host->StartRoutine(WaitThenLog(0.2f, "b", log));
    std::vector<std::pair<int, std::string>> woken;
    for (int frame = 1; frame <= 35; ++frame) {
        if (frame == 3) host->StopRoutine(stopped);
        world.RunFrame(Frame);
        for (std::string& name : log) woken.emplace_back(frame, std::move(name));
        log.clear();
    }
    // A second wait counts from the frame the first one woke in, so a wakes at 5 and 10. In frame
    // 10 b comes first: it has waited since the start, a only since frame 5.
    EXPECT_EQ(woken, (std::vector<std::pair<int, std::string>>{
                         {5, "a"}, {10, "b"}, {10, "a again"}, {15, "c"}, {20, "b again"}, {30, "c again"}}));
}

TEST_F(RoutineTest, ZeroSecondWaitStillLastsUntilTheNextFrame) {
    bool done = false;
    auto routine = [](bool& flag) -> Routine {
        co_await WaitForSeconds{0.0f};
        flag = true;
    };
    // Starting from OnUpdate puts the start in the middle of a frame, with resumptions still to
    // come in it, where a wait of zero seconds could wrongly be taken as over.
    struct Starter : Component {
        std::function<void()> action;
        void OnUpdate() override {
            if (action) action();
            // Cleared after the call, not during it: the closure must not be destroyed while it
            // runs.
            action = nullptr;
        }
    };
    auto* starter = object->AddComponent<Starter>();
    world.RunFrame(Frame);
    starter->action = [&] { starter->StartRoutine(routine(done)); };
    world.RunFrame(Frame);
    EXPECT_FALSE(done);
    world.RunFrame(Frame);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameAndSkipsWhenAlreadyTrue) {
    bool flag = true;
    int steps = 0;
    auto routine = [](bool& f, int& s) -> Routine {
        co_await WaitUntil{[&f] { return f; }};
        ++s;
        f = false;
        co_await WaitUntil{[&f] { return f; }};
        ++s;
    };
    host->StartRoutine(routine(flag, steps));
    EXPECT_EQ(steps, 1);
    world.RunFrame(Frame);
    EXPECT_EQ(steps, 1);
    // Setting the flag resumes nothing by itself; the condition is next looked at in the frame
    // that follows.
    flag = true;
    world.RunFrame(Frame);
    EXPECT_EQ(steps, 2);
}

Routine Child(std::vector<std::string>& log, int frames) {
    log.push_back("child start");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    co_await Child(log, 2);
    log.push_back("parent after child");
    co_await Child(log, 0);
    log.push_back("parent end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    RoutineHandle handle = host->StartRoutine(Parent(log));
    EXPECT_THAT(log, ElementsAre("parent start", "child start"));
    world.RunFrame(Frame);
    EXPECT_FALSE(handle.IsDone());
    world.RunFrame(Frame);
    // The second child has no frames to wait for, so everything from the first child's end to the
    // parent's end happens in the second frame.
    EXPECT_THAT(log, ElementsAre("parent start", "child start", "child end", "parent after child", "child start",
                                 "child end", "parent end"));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, AwaitingAHandleEndsWhenThatRoutineEnds) {
    GameObject* other = world.CreateObject("Other");
    auto* otherHost = other->AddComponent<Host>();
    RoutineHandle animation = otherHost->StartRoutine(Child(log, 3));
    auto waiter = [](RoutineHandle h, std::vector<std::string>& l) -> Routine {
        co_await h;
        l.push_back("waiter resumed");
    };
    host->StartRoutine(waiter(animation, log));
    world.RunFrames(2, Frame);
    EXPECT_THAT(log, ElementsAre("child start"));
    world.RunFrame(Frame);
    EXPECT_THAT(log, ElementsAre("child start", "child end", "waiter resumed"));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesAndWaitersElsewhereGoOn) {
    RoutineHandle animation = host->StartRoutine(Child(log, 5));
    GameObject* other = world.CreateObject("Other");
    auto* otherHost = other->AddComponent<Host>();
    auto waiter = [](RoutineHandle h, std::vector<std::string>& l) -> Routine {
        co_await h;
        l.push_back("waiter resumed");
    };
    otherHost->StartRoutine(waiter(animation, log));
    // Ends the routine at once: the waiter on the other, still active object resumes inside this
    // call, with no frame run. The stopped body does not go on to log its end.
    object->SetActive(false);
    EXPECT_TRUE(animation.IsDone());
    EXPECT_THAT(log, ElementsAre("child start", "waiter resumed"));
    object->SetActive(true);
    world.RunFrames(10, Frame);
    EXPECT_THAT(log, ElementsAre("child start", "waiter resumed")) << "a stopped routine never resumes";
}

TEST_F(RoutineTest, DisablingOnlyTheComponentLetsItsRoutinesRunOn) {
    RoutineHandle handle = host->StartRoutine(Child(log, 1));
    host->SetEnabled(false);
    world.RunFrame(Frame);
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
    auto selfStop = [](GameObject& o, std::vector<std::string>& l) -> Routine {
        co_await NextFrame{};
        l.push_back("deactivating");
        // Stops the routine while its own code is still running, so its state has to last until it
        // reaches the next wait, which then never resumes.
        o.SetActive(false);
        co_await NextFrame{};
        l.push_back("never");
    };
    RoutineHandle handle = host->StartRoutine(selfStop(*object, log));
    world.RunFrames(3, Frame);
    EXPECT_THAT(log, ElementsAre("deactivating"));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, StoppingAParentStopsTheNestedRoutineItAwaits) {
    RoutineHandle handle = host->StartRoutine(Parent(log));
    host->StopRoutine(handle);
    // More frames than the two the child still needs, so a child that had survived would log its
    // end.
    world.RunFrames(5, Frame);
    EXPECT_THAT(log, ElementsAre("parent start", "child start"));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    object->SetActive(false);
    // Calling Child only makes the routine and runs none of its body; the refused start hands back
    // a handle that is already done.
    RoutineHandle handle = host->StartRoutine(Child(log, 1));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    Testing::LogCapture log;
    auto thrower = []() -> Routine {
        // Waits first so that the throw happens inside RunFrame, which must not let it out to the
        // test.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    RoutineHandle handle = host->StartRoutine(thrower());
    world.RunFrame(Frame);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(log.Count(LogType::Exception, {"boom"}), 1);
}

TEST_F(RoutineTest, CancellationIsPolledThroughTheToken) {
    CancellationSource source;
    int steps = 0;
    auto loop = [](CancellationToken token, int& s) -> Routine {
        // Cancelling is noticed only here, when the routine next resumes: the starting call and
        // two frames make 3 steps, and the third frame finds the request and leaves the loop.
        while (!token.IsCancellationRequested()) {
            ++s;
            co_await NextPhysicsStep{};
        }
    };
    RoutineHandle handle = host->StartRoutine(loop(source.Token(), steps));
    world.RunFrames(2, Frame);
    source.Cancel();
    world.RunFrame(Frame);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_FALSE(CancellationToken().IsCancellationRequested());
}

}  // namespace
