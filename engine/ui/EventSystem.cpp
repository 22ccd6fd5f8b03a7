#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicList.h"

namespace engine {

namespace {

bool Receives(const Component& c) {
    auto* b = dynamic_cast<const Behaviour*>(&c);
    return c.IsAlive() && (!b || b->isActiveAndEnabled());
}

template <class H>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.Components())
        if (dynamic_cast<H*>(c.get()) && Receives(*c)) return true;
    return false;
}

// The nearest object at or above `go` with a live handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->Parent())
        if (HasHandler<H>(*g)) return g;
    return nullptr;
}

// Calls every live handler of kind H on `go`. Handlers may destroy or disable scripts, so each
// is looked up again before its call.
template <class H, class F>
void Execute(GameObject* go, F&& call) {
    if (!go) return;
    std::vector<ObjectId> ids;
    for (const auto& c : go->Components())
        if (dynamic_cast<H*>(c.get())) ids.push_back(c->Id());
    for (ObjectId id : ids) {
        auto* c = dynamic_cast<Component*>(Object::Find(id));
        if (c && Receives(*c)) call(*dynamic_cast<H*>(c));
    }
}

std::vector<Handle<GameObject>> Chain(GameObject* go, GameObject* stop) {
    std::vector<Handle<GameObject>> out;
    for (GameObject* g = go; g && g != stop; g = g->Parent()) out.emplace_back(g);
    return out;
}

GameObject* CommonAncestor(GameObject* a, GameObject* b) {
    for (GameObject* g = a; g; g = g->Parent())
        if (b && b->IsChildOf(*g)) return g;
    return nullptr;
}

}  // namespace

// Canvases in scene order, each with its graphics in tree order (Canvas::Graphics), the last
// one hit is on top; the graphics are tested one by one and the topmost hit is kept.
GameObject* EventSystem::Raycast(Vector2 screenPos) const {
    GraphicList* graphics = world_.FindService<GraphicList>();
    if (!graphics) return nullptr;
    const Graphic* top = nullptr;
    const Canvas* topCanvas = nullptr;
    for (const Handle<Graphic>& handle : graphics->Live()) {
        const Graphic* g = handle.Get();
        if (!g->isActiveAndEnabled() || !g->Raycast(screenPos)) continue;
        const Canvas* canvas = g->GetCanvas();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        if (top &&
            (canvas == topCanvas ? World::InSceneOrder(*g, *top) : World::InSceneOrder(*canvas, *topCanvas)))
            continue;
        top = g;
        topCanvas = canvas;
    }
    return top ? &top->gameObject() : nullptr;
}

PointerEventData EventSystem::MakeData(int fingerId, const Pointer& p, GameObject* hit) const {
    PointerEventData data;
    data.fingerId = fingerId;
    data.position = p.position;
    data.pressPosition = p.pressPosition;
    data.delta = p.delta;
    data.pressed = p.pressed;
    data.hit = Handle<GameObject>(hit);
    return data;
}

void EventSystem::MoveHover(int fingerId, Pointer& p, GameObject* hit) {
    GameObject* old = p.hovered.Get();
    if (old == hit) return;
    GameObject* common = CommonAncestor(old, hit);
    p.hovered = Handle<GameObject>(hit);
    PointerEventData data = MakeData(fingerId, p, hit);
    for (const auto& g : Chain(old, common))
        Execute<IPointerExitHandler>(g.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (const auto& g : Chain(hit, common))
        Execute<IPointerEnterHandler>(g.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::PointerDown(int fingerId, Vector2 screenPos) {
    // A finger reported down twice is first lifted where it was last seen.
    if (auto it = pointers_.find(fingerId); it != pointers_.end()) PointerUp(fingerId, it->second.position);
    Pointer& p = pointers_[fingerId];
    p.pressPosition = screenPos;
    p.position = screenPos;
    GameObject* hit = Raycast(screenPos);
    MoveHover(fingerId, p, hit);
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);
    p.pressed = Handle<GameObject>(pressed);
    p.drag = Handle<GameObject>(FindHandler<IDragHandler>(hit));
    PointerEventData data = MakeData(fingerId, p, hit);
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(int fingerId, Vector2 screenPos) {
    auto it = pointers_.find(fingerId);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    p.delta = screenPos - p.position;
    p.position = screenPos;
    GameObject* hit = Raycast(screenPos);
    MoveHover(fingerId, p, hit);
    if (p.delta == Vector2{} || !p.drag) return;
    // Handlers may end the finger's record (a down of the same id cannot come here, but a
    // handler may destroy the dragged object), so the record is looked up again.
    PointerEventData data = MakeData(fingerId, p, hit);
    if (!p.dragging) {
        p.dragging = true;
        Execute<IBeginDragHandler>(p.drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    auto again = pointers_.find(fingerId);
    if (again == pointers_.end()) return;
    Execute<IDragHandler>(again->second.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(int fingerId, Vector2 screenPos) {
    auto it = pointers_.find(fingerId);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    pointers_.erase(it);
    p.delta = screenPos - p.position;
    p.position = screenPos;
    Handle<GameObject> hit(Raycast(screenPos));
    PointerEventData data = MakeData(fingerId, p, hit.Get());
    Execute<IPointerUpHandler>(p.pressed.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (p.dragging) Execute<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // The up handler may have changed the UI; the objects are looked up again.
    GameObject* pressed = p.pressed.Get();
    if (pressed && FindHandler<IPointerClickHandler>(hit.Get()) == pressed)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // A lifted finger is over nothing any more.
    MoveHover(fingerId, p, nullptr);
}

}  // namespace engine
