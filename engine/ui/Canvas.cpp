/*
 * Keeps the elements under a canvas laid out for the current screen and lists the graphics it
 * draws. The screen revision stored at construction is refreshed by each full layout and compared
 * on enable and update, which lay out again only if it differs. RectTransform::Resolve does the
 * placing and reads the scale back from here.
 */
#include "engine/ui/Canvas.h"

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas::Canvas() : screenRevision_(Screen::Revision()) {}

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float byWidth = static_cast<float>(Screen::Width()) / referenceResolution.x;
    const float byHeight = static_cast<float>(Screen::Height()) / referenceResolution.y;
    // A 1000x500 reference on a 2000x1500 screen gives 2 and 3; taking 2 keeps the full width
    // visible.
    return byWidth < byHeight ? byWidth : byHeight;
}

Vector2 Canvas::RectSize() const {
    if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && rt->IsResolved()) return rt->Size();
    const float k = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / k, static_cast<float>(Screen::Height()) / k};
}

void Canvas::LayoutAll() {
    screenRevision_ = Screen::Revision();
    if (auto* rt = gameObject().GetComponent<RectTransform>()) {
        rt->Resolve();
        return;
    }
    for (GameObject* child : gameObject().Children()) {
        // Elements deeper down are laid out by their nearest element ancestor.
        std::vector<GameObject*> stack{child};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // Resolve also covers everything beneath, so the walk ends at the first element on
            // each branch.
            if (auto* rt = g->GetComponent<RectTransform>()) {
                rt->Resolve();
                continue;
            }
            for (GameObject* c : g->Children()) stack.push_back(c);
        }
    }
}

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> out;
    if (!isActiveAndEnabled()) return out;
    // The search also reaches graphics under nested canvases; the GetCanvas test leaves those out.
    for (Graphic* g : gameObject().GetComponentsInChildren<Graphic>())
        if (g->isActiveAndEnabled() && g->GetCanvas() == this) out.push_back(g);
    return out;
}

void Canvas::LayoutIfScreenChanged() {
    if (screenRevision_ != Screen::Revision()) LayoutAll();
}

void Canvas::OnEnable() {
    LayoutIfScreenChanged();
}
void Canvas::Update() {
    LayoutIfScreenChanged();
}

}  // namespace engine
