#pragma once

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldService.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class World;

// Turns fingers into pointer events on the screen UI. The input layer reports each finger's
// down, moves and up in screen pixels; the top-most raycast-target element under the finger
// (later siblings and children are on top; later canvases over earlier ones) receives them:
// - down: the nearest object from the element up with a down handler takes the press (or,
//   with none, the nearest with a click handler);
// - move: leaving elements sends exit to them and enter to the ones now under the finger;
// - up: up goes to the object that took the press wherever the finger is, then click if the
//   finger is over that same object, then exit to everything it was over;
// - drag: the nearest object from the element under the press up with a drag handler gets
//   begin-drag at the finger's first movement, drag at every movement, end-drag when lifted.
// Inactive objects, disabled graphics and disabled handler scripts take no part.
class EventSystem final : public WorldService {
public:
    explicit EventSystem(World& world) : world_(world) {}

    void PointerDown(int fingerId, Vector2 screenPos);
    void PointerMove(int fingerId, Vector2 screenPos);
    void PointerUp(int fingerId, Vector2 screenPos);

    // The top-most element that takes touches at a screen point; null over no UI.
    GameObject* Raycast(Vector2 screenPos) const;
    bool IsPointerOverUI(Vector2 screenPos) const { return Raycast(screenPos) != nullptr; }

private:
    struct Pointer {
        Vector2 pressPosition;
        Vector2 position;
        Handle<GameObject> pressed;
        Handle<GameObject> hovered;
        Handle<GameObject> drag;  // the object the finger drags, if any
        Vector2 delta;
        bool dragging = false;
    };

    PointerEventData MakeData(int fingerId, const Pointer& p, GameObject* hit) const;
    // Sends exit to what the finger leaves and enter to what it comes over.
    void MoveHover(int fingerId, Pointer& p, GameObject* hit);

    World& world_;
    std::map<int, Pointer> pointers_;
};

}  // namespace engine
