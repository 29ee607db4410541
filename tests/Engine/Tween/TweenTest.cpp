/*
 * Runs tweens in a World stepped by hand at 0.02 s a frame, so progress can be worked out: five
 * frames are 0.1 s. Tweens move as the world's frames run, and the tests read them back through
 * the transform or captured variable they drive. A kept handle can still be asked whether its
 * tween is active after it has ended.
 */
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/Tweens.h"

using namespace Engine;

namespace {

constexpr float Frame = 0.02f;

TEST(TweenTest, LocalMoveArrivesAtTheEndOfItsDurationWithTheDefaultEase) {
    World world;
    Transform& t = world.CreateObject("A")->GetTransform();
    bool completed = false;
    Tweens::LocalMove(t, {10, 0, 0}, 0.2f)->OnComplete([&] { completed = true; });
    world.RunFrames(5, Frame);  // half way in time
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, so x is about 7.5 here.
    EXPECT_NEAR(t.LocalPosition().x, 10.0f * ApplyEase(Ease::OutQuad, 0.5f), 1e-4f);
    EXPECT_GT(t.LocalPosition().x, 5.0f) << "OutQuad is ahead of linear at the half";
    world.RunFrames(5, Frame);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 10.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(TweenManager::Of(world).ActiveCount(), 0u);
}

TEST(TweenTest, YoyoLoopsComeBackAndUpdatesAreReported) {
    World world;
    float value = -1.0f;
    int updates = 0;
    Tweens::Value(world, 0.0f, 1.0f, 0.1f, [&](float v) { value = v; })
        ->SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnUpdate([&] { ++updates; });
    world.RunFrames(5, Frame);
    EXPECT_NEAR(value, 1.0f, 1e-4f);
    world.RunFrames(2, Frame);
    // Each loop lasts 0.1 s; two frames into the way back is 0.04 s, or 0.4 of it, giving 1 - 0.4
    // = 0.6.
    EXPECT_NEAR(value, 0.6f, 1e-4f);
    world.RunFrames(3, Frame);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    EXPECT_EQ(updates, 10);
}

TEST(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    World world;
    Transform& a = world.CreateObject("A")->GetTransform();
    Transform& b = world.CreateObject("B")->GetTransform();
    auto ta = Tweens::LocalScale(a, {3, 3, 3}, 1.0f);
    auto tb = Tweens::LocalScale(b, {3, 3, 3}, 1.0f);
    world.RunFrames(5, Frame);
    const float where = a.LocalScale().x;
    ta->Kill();
    tb->Kill(true);
    world.RunFrames(5, Frame);
    EXPECT_FLOAT_EQ(a.LocalScale().x, where);
    EXPECT_FLOAT_EQ(b.LocalScale().x, 3.0f);
    EXPECT_FALSE(ta->IsActive());
}

TEST(TweenTest, ATweenDiesWithItsObject) {
    World world;
    GameObject* object = world.CreateObject("A");
    auto tween = Tweens::LocalRotate(object->GetTransform(), EulerToQuaternion({0, 90, 0}), 1.0f);
    world.Destroy(object);
    world.RunFrames(2, Frame);
    // Two frames are 0.04 s of a one second tween, so it cannot be inactive merely because it
    // finished.
    EXPECT_FALSE(tween->IsActive());
}

TEST(TweenTest, ScaledTimeStopsWithTheTimeScaleUnlessUnscaled) {
    World world;
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::Value(world, 0, 1, 0.1f, [&](float v) { scaled = v; });
    Tweens::Value(world, 0, 1, 0.1f, [&](float v) { unscaled = v; })->SetUnscaledTime(true);
    // Set before the first frame, so the scaled tween gets no time at all, while the unscaled one
    // gets its full 5 * 0.02 = 0.1 s.
    world.GetClock().SetTimeScale(0.0f);
    world.RunFrames(5, Frame);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

}  // namespace
