#pragma once

namespace Engine {

struct PointerEventData;

// What a component on an object can hear from the interface's event system (UiEventSystem) when
// a raycaster reports the object under a pointer. A component implements the ones it wants.

// The pointer went down over the object.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;

protected:
    ~IPointerDownHandler() = default;
};

// The pointer that went down over the object lifted or was called off, wherever it is now.
class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;

protected:
    ~IPointerUpHandler() = default;
};

// The pointer went down and lifted over the same object.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};

// The pointer that went down over the object moved while held.
class IDragHandler {
public:
    virtual void OnDrag(const PointerEventData& eventData) = 0;

protected:
    ~IDragHandler() = default;
};

}  // namespace Engine
