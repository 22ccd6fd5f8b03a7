#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

Rect ScreenRectangle() {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// The canvas's own element covers the screen whatever its anchors say.
bool IsCanvasElement(const GameObject& go) {
    return go.GetComponent<Canvas>() != nullptr;
}

// Pixels per layout unit of the canvas an element is on.
float LayoutScale(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->Parent())
        if (const auto* canvas = g->GetComponent<Canvas>()) return canvas->ScaleFactor();
    return 1.0f;
}

}  // namespace

// Objects without a RectTransform are skipped, so the nearest element or canvas above decides;
// with neither, the screen does.
Rect RectTransform::ParentRect() const {
    for (const GameObject* g = gameObject().Parent(); g; g = g->Parent()) {
        if (auto* rt = g->GetComponent<RectTransform>()) return rt->CurrentRect();
        if (IsCanvasElement(*g)) return ScreenRectangle();
    }
    return ScreenRectangle();
}

Rect RectTransform::CurrentRect() const {
    Vector3 p = transform().Position();
    const float k = LayoutScale(gameObject());
    const float w = size_.x * k, h = size_.y * k;
    return {p.x - w * pivot.x, p.y - h * pivot.y, w, h};
}

Rect RectTransform::ScreenRect() const {
    Vector3 p = transform().Position();
    Vector3 s = transform().LossyScale();
    const float k = LayoutScale(gameObject());
    float w = size_.x * k * std::fabs(s.x);
    float h = size_.y * k * std::fabs(s.y);
    return {p.x - w * pivot.x, p.y - h * pivot.y, w, h};
}

void RectTransform::ResolveSelf() {
    // The boxes are screen pixels; sizes and offsets are layout units, k pixels each.
    const float k = LayoutScale(gameObject());
    Rect box;
    if (IsCanvasElement(gameObject())) {
        box = ScreenRectangle();
        size_ = {box.width / k, box.height / k};
    } else {
        Rect parent = ParentRect();
        box = {parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y,
               parent.width * (anchorMax.x - anchorMin.x), parent.height * (anchorMax.y - anchorMin.y)};
        size_ = {box.width / k + sizeDelta.x, box.height / k + sizeDelta.y};
        box.x += anchoredPosition.x * k;
        box.y += anchoredPosition.y * k;
    }
    Vector3 current = transform().Position();
    transform().SetPosition({box.x + box.width * pivot.x, box.y + box.height * pivot.y, current.z});
    resolved_ = true;
}

void RectTransform::Resolve() {
    ResolveSelf();
    // Children lay out against this element's new rectangle, parents before children.
    std::vector<GameObject*> stack;
    // Pushed in reverse, so that children come off the stack in their own order.
    for (size_t i = gameObject().ChildCount(); i-- > 0;) stack.push_back(gameObject().Child(i));
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (auto* rt = g->GetComponent<RectTransform>()) rt->ResolveSelf();
        for (size_t i = g->ChildCount(); i-- > 0;) stack.push_back(g->Child(i));
    }
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition = position;
    // A move leaves size_ unchanged, so the children are not resolved again.
    ResolveSelf();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    sizeDelta = size;
    Resolve();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    anchorMin = anchor;
    Resolve();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    anchorMax = anchor;
    Resolve();
}

// Data-built elements are laid out in OnValidate, parents first; an element made in code
// is laid out when it wakes up.
void RectTransform::Awake() {
    if (!resolved_) ResolveSelf();
}

void RectTransform::OnValidate() {
    ResolveSelf();
}

}  // namespace engine
