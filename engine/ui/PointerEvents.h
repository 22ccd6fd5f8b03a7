#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace engine {

// What a pointer handler is told about the finger.
struct PointerEventData {
    int fingerId = 0;
    Vector2 position;            // now, screen pixels
    Vector2 pressPosition;       // where the finger went down
    Vector2 delta;               // movement since the last event of this finger
    Handle<GameObject> pressed;  // the object that took the press, if any
    Handle<GameObject> hit;      // the top-most element under the finger now, if any
};

// Scripts that implement these on an element or one of its ancestors receive the event; the
// nearest object in the chain that has a handler for it takes it (every enabled handler
// script on that object is called).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Dragging: the nearest object from the pressed element up with a drag handler follows the
// finger from its first movement (begin, then drag on every move) until it is lifted (end),
// wherever the finger goes.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
