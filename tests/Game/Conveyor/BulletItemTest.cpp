// One bullet item on its own: a pivot that turns about the vertical axis, driven by the
// item's slide pose and its cancel and confirm animations on the real frame loop.

#include <cmath>
#include <ostream>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Game/Conveyor/BulletSortableObject.h"

namespace {

using Game::Object::BulletSortableObject;

constexpr float Frame = 0.02f;

class BulletItemTest : public ::testing::Test {
protected:
    BulletItemTest() {
        Engine::GameObject* object = _world.CreateObject("BulletItem");
        Engine::GameObject* pivot = _world.CreateObject("Pivot", object);
        _item = object->AddComponent<BulletSortableObject>();
        _item->_rotationTransform = &pivot->GetTransform();
        _world.RunFrame(Frame);
    }

    float LocalYaw() const {
        const glm::vec3 forward = _item->_rotationTransform->LocalRotation() * Engine::Transform::Forward;
        return glm::degrees(std::atan2(forward.x, forward.z));
    }

    // Runs frames until the animation has ended; gives the number of frames it took.
    int FramesUntilDone(const Engine::RoutineHandle& handle) {
        int frames = 0;
        while (!handle.IsDone() && frames < 500) {
            _world.RunFrame(Frame);
            ++frames;
        }
        return frames;
    }

    // The animation took `duration`, to within the frame in which it ended.
    void ExpectDuration(const Engine::RoutineHandle& handle, float duration) {
        const int frames = FramesUntilDone(handle);
        EXPECT_GE(frames * Frame, duration - 1e-4f);
        EXPECT_LE(frames * Frame, duration + Frame + 1e-4f);
    }

    Engine::World _world;
    BulletSortableObject* _item = nullptr;
};

struct SlidePose {
    float ratio;
    float yaw;
};

void PrintTo(const SlidePose& c, std::ostream* os) { *os << "ratio " << c.ratio << ", yaw " << c.yaw; }

class BulletItemSlideTest : public BulletItemTest, public ::testing::WithParamInterface<SlidePose> {};

// A slide to the right turns the bullet to negative yaw; the ratio is not clamped.
INSTANTIATE_TEST_SUITE_P(Ratios, BulletItemSlideTest,
                         ::testing::Values(SlidePose{0.0f, 0.0f}, SlidePose{0.5f, -1.0f}, SlidePose{1.0f, -2.0f},
                                           SlidePose{-3.0f, 6.0f}, SlidePose{4.0f, -8.0f}));

TEST_P(BulletItemSlideTest, TheSlidePoseIsAYawProportionalToTheRatio) {
    _item->SetSlideValue(GetParam().ratio);
    EXPECT_NEAR(LocalYaw(), GetParam().yaw, 1e-4f);
    EXPECT_NEAR(_item->CurrentYaw(), GetParam().yaw, 1e-4f);
    // Only the yaw: the pivot's forward axis stays level.
    EXPECT_NEAR((_item->_rotationTransform->LocalRotation() * Engine::Transform::Forward).y, 0.0f, 1e-6f);
}

TEST_F(BulletItemTest, AYawReadBackAs359DegreesCountsAsMinusOne) {
    _item->_rotationTransform->SetLocalRotation(glm::angleAxis(glm::radians(359.0f), Engine::Transform::Up));
    EXPECT_NEAR(_item->CurrentYaw(), -1.0f, 1e-3f);
    _item->_rotationTransform->SetLocalRotation(glm::angleAxis(glm::radians(181.0f), Engine::Transform::Up));
    EXPECT_NEAR(_item->CurrentYaw(), -179.0f, 1e-3f);
}

struct CancelCase {
    float startRatio;
    float duration;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << "from ratio " << c.startRatio << " in " << c.duration << " s"; }

class BulletItemCancelTest : public BulletItemTest, public ::testing::WithParamInterface<CancelCase> {};

// From yaw -1, -2 and -3 degrees (and +1, a slide the other way).
INSTANTIATE_TEST_SUITE_P(StartPoses, BulletItemCancelTest,
                         ::testing::Values(CancelCase{0.5f, 0.75f}, CancelCase{-0.5f, 0.75f}, CancelCase{1.0f, 1.0f},
                                           CancelCase{1.5f, 1.0f}));

TEST_P(BulletItemCancelTest, ACancelLastsLongerTheFurtherTheBulletIsTiltedAndEndsExactlyAtRest) {
    _item->SetSlideValue(GetParam().startRatio);
    const Engine::RoutineHandle cancel = _item->CancelSlide();
    EXPECT_FALSE(cancel.IsDone());
    ExpectDuration(cancel, GetParam().duration);
    EXPECT_EQ(_item->CurrentYaw(), 0.0f);
}

TEST_F(BulletItemTest, ACancelFromRestEndsAtOnce) {
    const Engine::RoutineHandle cancel = _item->CancelSlide();
    EXPECT_TRUE(cancel.IsDone());
    EXPECT_EQ(_item->CurrentYaw(), 0.0f);
}

TEST_F(BulletItemTest, ACancelWobblesPastRestBeforeSettling) {
    _item->SetSlideValue(1.0f);
    const Engine::RoutineHandle cancel = _item->CancelSlide();
    bool overshot = false;
    while (!cancel.IsDone()) {
        _world.RunFrame(Frame);
        overshot = overshot || _item->CurrentYaw() > 0.01f;
    }
    EXPECT_TRUE(overshot);
}

struct ConfirmCase {
    float startRatio;
    bool right;
    float duration;
    float endYaw;
};

void PrintTo(const ConfirmCase& c, std::ostream* os) {
    *os << "from ratio " << c.startRatio << (c.right ? " right" : " left") << " in " << c.duration << " s to " << c.endYaw;
}

class BulletItemConfirmTest : public BulletItemTest, public ::testing::WithParamInterface<ConfirmCase> {};

// The exit swing is shorter the further the bullet is already tilted: from rest it takes the
// full second, from yaw -1.4 (ratio 0.7) (1 - 0.28)^2 of it.
INSTANTIATE_TEST_SUITE_P(StartPoses, BulletItemConfirmTest,
                         ::testing::Values(ConfirmCase{0.7f, true, 0.5184f, -5.0f},
                                           ConfirmCase{-0.7f, false, 0.5184f, 5.0f},
                                           ConfirmCase{0.0f, true, 1.0f, -5.0f},
                                           ConfirmCase{0.0f, false, 1.0f, 5.0f}));

TEST_P(BulletItemConfirmTest, AConfirmSwingsOnToTheExitAngleOfItsSide) {
    const ConfirmCase c = GetParam();
    _item->SetSlideValue(c.startRatio);
    const Engine::RoutineHandle confirm = _item->Confirm(c.right);
    EXPECT_FALSE(confirm.IsDone());
    ExpectDuration(confirm, c.duration);
    EXPECT_NEAR(_item->CurrentYaw(), c.endYaw, 1e-4f);
}

TEST_F(BulletItemTest, AConfirmFromBeyondTheExitAngleEndsThereAtOnce) {
    _item->SetSlideValue(3.0f);  // yaw -6
    const Engine::RoutineHandle confirm = _item->Confirm(true);
    EXPECT_TRUE(confirm.IsDone());
    EXPECT_NEAR(_item->CurrentYaw(), -5.0f, 1e-4f);
}

}  // namespace
