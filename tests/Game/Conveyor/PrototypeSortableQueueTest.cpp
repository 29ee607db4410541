// The prototype conveyor on the real frame loop: a finite row of rolling items placed in the
// scene, consumed one confirm at a time, and its three test operations.

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Game/Conveyor/PrototypeSortableObject.h"
#include "Game/Conveyor/PrototypeSortableQueue.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameModel.h"
#include "Game/Data/GameParameter.h"
#include "tests/Support/LogCapture.h"

namespace {

using Game::PrototypeSortableObject;
using Game::PrototypeSortableQueue;

constexpr float Frame = 0.02f;

// The roll of a transform's local rotation about its forward axis, in degrees.
float LocalRoll(const Engine::Transform& transform) {
    const glm::vec3 right = transform.LocalRotation() * Engine::Transform::Right;
    return glm::degrees(std::atan2(right.y, right.x));
}

class PrototypeQueueTest : public ::testing::Test {
protected:

    // A queue with `count` items under a row object, each item with a rolling pivot.
    void Build(int count) {
        Engine::GameObject* row = _world.CreateObject("Row");
        _queue = row->AddComponent<PrototypeSortableQueue>();
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* object = _world.CreateObject("Item", row);
            Engine::GameObject* pivot = _world.CreateObject("Pivot", object);
            auto* item = object->AddComponent<PrototypeSortableObject>();
            item->_rotationTransform = &pivot->GetTransform();
            // Left where a test can tell whether the queue moved it.
            object->GetTransform().SetLocalPosition({0.0f, 0.0f, -100.0f});
            _items.push_back(item);
            _queue->_objects.push_back(item);
        }
        _world.RunFrame(Frame);
        _queue->Init(_model);
    }

    float Z(int item) const { return _items[static_cast<std::size_t>(item)]->GetTransform().LocalPosition().z; }
    float Roll(int item) const { return LocalRoll(*_items[static_cast<std::size_t>(item)]->_rotationTransform); }

    void RunUntilDone(const Engine::RoutineHandle& handle) {
        for (int frame = 0; frame < 500 && !handle.IsDone(); ++frame) _world.RunFrame(Frame);
        ASSERT_TRUE(handle.IsDone());
    }
    void ConfirmAndWait(bool right) { RunUntilDone(_queue->Confirm(right)); }

    Engine::World _world;
    const Game::Data::GameParameter& _design = Game::Data::GameParameter::Of(_world);
    Game::GameModel _model{_design.NewGameData(), _design};
    PrototypeSortableQueue* _queue = nullptr;
    std::vector<PrototypeSortableObject*> _items;
};

TEST_F(PrototypeQueueTest, InitPlacesTheRowAlongTheForwardAxisAtTheSpacing) {
    Build(3);
    EXPECT_EQ(_queue->ActiveIndex(), 0);
    EXPECT_EQ(_queue->ActiveObject(), _items[0]);
    EXPECT_FLOAT_EQ(Z(0), 0.0f);
    EXPECT_FLOAT_EQ(Z(1), 5.0f);
    EXPECT_FLOAT_EQ(Z(2), 10.0f);
    EXPECT_EQ(_items[2]->GetTransform().LocalPosition().x, 0.0f);
}

TEST_F(PrototypeQueueTest, AConfirmRollsTheFrontItemOffAndStepsTheRestUp) {
    Build(3);
    _queue->Slide(0.7f);
    EXPECT_NEAR(Roll(0), -1.4f, 1e-4f);
    ConfirmAndWait(true);

    EXPECT_NEAR(Roll(0), -5.0f, 1e-4f);  // the right exit roll
    EXPECT_FLOAT_EQ(Z(0), 0.0f);         // left where it went
    EXPECT_FLOAT_EQ(Z(1), 0.0f);
    EXPECT_FLOAT_EQ(Z(2), 5.0f);
    EXPECT_EQ(_queue->ActiveIndex(), 1);
    EXPECT_EQ(_queue->ActiveObject(), _items[1]);
    EXPECT_TRUE(_queue->HasQueuedObjects());

    // The next swipe acts on the new front item only.
    _queue->Slide(-1.0f);
    EXPECT_NEAR(Roll(1), 2.0f, 1e-4f);
    EXPECT_NEAR(Roll(0), -5.0f, 1e-4f);
}

TEST_F(PrototypeQueueTest, ACancelWobblesTheFrontItemBackUpright) {
    Build(2);
    _queue->Slide(0.5f);
    const Engine::RoutineHandle cancel = _queue->Cancel();
    EXPECT_FALSE(cancel.IsDone());
    RunUntilDone(cancel);
    EXPECT_NEAR(Roll(0), 0.0f, 1e-4f);
    EXPECT_EQ(_queue->ActiveIndex(), 0);
}

TEST_F(PrototypeQueueTest, PastTheLastItemTheIndexStopsAndSwipesActOnTheLastItem) {
    Build(2);
    ConfirmAndWait(false);
    ConfirmAndWait(true);
    EXPECT_EQ(_queue->ActiveIndex(), 2);
    EXPECT_FALSE(_queue->HasQueuedObjects());
    EXPECT_EQ(_queue->ActiveObject(), _items[1]);
    EXPECT_NEAR(Roll(0), 5.0f, 1e-4f);
    EXPECT_NEAR(Roll(1), -5.0f, 1e-4f);

    // More swipes move the last item again, but never the index past the end nor the row.
    for (int swipe = 0; swipe < 3; ++swipe) ConfirmAndWait(swipe % 2 == 0);
    EXPECT_EQ(_queue->ActiveIndex(), 2);
    EXPECT_EQ(_queue->ActiveObject(), _items[1]);
    EXPECT_NEAR(Roll(1), -5.0f, 1e-4f);
    EXPECT_NEAR(Roll(0), 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Z(1), 0.0f);
}

TEST_F(PrototypeQueueTest, AnEmptyRowIsReportedOnceAndSwipesDoNothing) {
    Testing::LogCapture log;
    Build(0);
    EXPECT_EQ(_queue->ActiveIndex(), -1);
    EXPECT_TRUE(_queue->HasQueuedObjects());  // -1 < 0
    EXPECT_EQ(_queue->ActiveObject(), nullptr);

    _queue->Slide(0.5f);
    EXPECT_TRUE(_queue->Cancel().IsDone());
    EXPECT_TRUE(_queue->Confirm(true).IsDone());
    _queue->TestSlide();
    _queue->TestCancel();
    _queue->TestConfirm();
    _world.RunFrames(5, Frame);
    EXPECT_EQ(_queue->ActiveIndex(), -1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, {"PrototypeSortableQueue", "no items"}), 1);
}

TEST_F(PrototypeQueueTest, TestConfirmSwingsToTheRightExitRollWithoutAdvancing) {
    Build(3);
    _queue->TestSlide();
    EXPECT_NEAR(Roll(0), -1.0f, 1e-4f);
    _queue->TestConfirm();
    _world.RunFrames(60, Frame);  // longer than any exit swing
    EXPECT_NEAR(Roll(0), -5.0f, 1e-4f);
    EXPECT_EQ(_queue->ActiveIndex(), 0);
    EXPECT_EQ(_queue->ActiveObject(), _items[0]);
    EXPECT_FLOAT_EQ(Z(1), 5.0f);

    // A test slide to the left confirms to the left.
    _queue->_testSlideVal = -0.5f;
    _queue->TestCancel();
    _world.RunFrames(60, Frame);
    EXPECT_NEAR(Roll(0), 0.0f, 1e-4f);
    _queue->TestConfirm();
    _world.RunFrames(60, Frame);
    EXPECT_NEAR(Roll(0), 5.0f, 1e-4f);
}

// The item itself: roll about the forward axis, with the bullet item's timings.
TEST_F(PrototypeQueueTest, TheItemRollsAboutItsForwardAxisOnly) {
    Build(1);
    PrototypeSortableObject& item = *_items[0];
    item.SetSlideValue(-3.0f);  // not clamped
    EXPECT_NEAR(Roll(0), 6.0f, 1e-4f);
    const glm::vec3 forward = item._rotationTransform->LocalRotation() * Engine::Transform::Forward;
    EXPECT_NEAR(forward.z, 1.0f, 1e-6f);
    EXPECT_NEAR(item.CurrentRoll(), 6.0f, 1e-4f);

    // A roll read back as 359 degrees counts as -1.
    item._rotationTransform->SetLocalEulerAngles({0.0f, 0.0f, 359.0f});
    EXPECT_NEAR(item.CurrentRoll(), -1.0f, 1e-3f);
    // Confirm from -1.4 lasts 0.5184 s; a cancel from -1 lasts 0.75 s, from -2 or further 1 s.
    EXPECT_NEAR(item.ConfirmDuration(-1.4f), 0.5184f, 1e-5f);
    EXPECT_NEAR(item.CancelDuration(-1.0f), 0.75f, 1e-5f);
    EXPECT_NEAR(item.CancelDuration(-3.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(item.CancelDuration(0.0f), 0.0f, 1e-6f);
}

}  // namespace
