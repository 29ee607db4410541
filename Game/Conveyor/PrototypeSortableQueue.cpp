#include "Game/Conveyor/PrototypeSortableQueue.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Log/Log.h"
#include "Game/Conveyor/SortableObject.h"

namespace Game {

void PrototypeSortableQueue::Init(GameModel&) {
    if (_objects.empty()) {
        _activeIndex = -1;
        _activeObject = nullptr;
        return;
    }
    _activeIndex = 0;
    _activeObject = _objects.front();
    ArrangeObjects();
}

// The items from the front one on, in a line behind it at once; sorted ones stay where they went.
void PrototypeSortableQueue::ArrangeObjects() {
    for (std::size_t i = static_cast<std::size_t>(_activeIndex); i < _objects.size(); ++i) {
        const float place = _spacing * static_cast<float>(static_cast<std::int32_t>(i) - _activeIndex);
        _objects[i]->GetTransform().SetLocalPosition(Engine::Transform::Forward * place);
    }
}

bool PrototypeSortableQueue::HasActiveObject() {
    if (_activeObject) return true;
    if (!_reportedEmpty) {
        _reportedEmpty = true;
        Engine::Log::Error("PrototypeSortableQueue '" + GetGameObject().Name() +
                           "': the row has no items, so swipes have nothing to sort");
    }
    return false;
}

void PrototypeSortableQueue::Slide(float slideRatio) {
    if (HasActiveObject()) _activeObject->SetSlideValue(slideRatio);
}

Engine::RoutineHandle PrototypeSortableQueue::Cancel() {
    if (!HasActiveObject()) return {};  // an empty handle counts as done
    return _activeObject->CancelSlide();
}

Engine::RoutineHandle PrototypeSortableQueue::Confirm(bool confirmRight) {
    if (!HasActiveObject()) return {};
    return StartRoutine(CoConfirm(confirmRight));
}

Engine::Routine PrototypeSortableQueue::CoConfirm(bool confirmRight) {
    co_await _activeObject->Confirm(confirmRight);
    // Past the last item the index stays at the count: swipes then act on the last item again.
    const auto count = static_cast<std::int32_t>(_objects.size());
    if (_activeIndex < count) ++_activeIndex;
    if (_activeIndex < count) {
        _activeObject = _objects[static_cast<std::size_t>(_activeIndex)];
        ArrangeObjects();
    }
}

void PrototypeSortableQueue::TestSlide() {
    if (HasActiveObject()) _activeObject->SetSlideValue(_testSlideVal);
}

void PrototypeSortableQueue::TestCancel() {
    if (HasActiveObject()) _activeObject->CancelSlide();
}

void PrototypeSortableQueue::TestConfirm() {
    if (HasActiveObject()) _activeObject->Confirm(_testSlideVal > 0.0f);
}

}  // namespace Game
