#pragma once

#include <cstdint>
#include <vector>

#include "Game/Conveyor/SortableQueue.h"

namespace Game {

// A second conveyor over the same sorting contract, without cannons or enemies: a finite row of
// items placed in the scene, sorted one after another. The front item stands at the parent's
// origin and the rest behind it along the forward axis; a confirmed item is left where its exit
// roll took it and the row steps up. After the last item the queue keeps acting on that item
// (HasQueuedObjects turns false); nothing ends a level from here.
//
// The three test operations play the front item's animations without touch input.
class PrototypeSortableQueue : public SortableQueue {
public:
    // Scene data.
    std::vector<SortableObject*> _objects;  // in playing order
    float _testSlideVal = 0.5f;             // the slide ratio of the test operations
    float _spacing = 5.0f;                  // between neighbours, in the parent's local units

    SortableObject* ActiveObject() const override { return _activeObject; }
    // Still items to sort. An empty row answers true (-1 < 0): such a scene is a setup error.
    bool HasQueuedObjects() const override { return _activeIndex < static_cast<std::int32_t>(_objects.size()); }
    // The model is not used.
    void Init(GameModel& model) override;
    void Slide(float slideRatio) override;
    Engine::RoutineHandle Cancel() override;
    Engine::RoutineHandle Confirm(bool confirmRight) override;

    void TestSlide();
    void TestCancel();
    // The front item's exit swing only: the queue does not advance.
    void TestConfirm();

    // The front item's index: -1 for an empty row, the item count once every item is sorted.
    std::int32_t ActiveIndex() const { return _activeIndex; }

private:
    void ArrangeObjects();
    // False, with one error line for the queue's life, when there is no item to act on.
    bool HasActiveObject();
    Engine::Routine CoConfirm(bool confirmRight);

    SortableObject* _activeObject = nullptr;
    std::int32_t _activeIndex = -1;
    bool _reportedEmpty = false;
};

}  // namespace Game
