/*
 * Ties a drawn element to its rectangle, its canvas and the world's list of graphics, looking the
 * first two up afresh on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::DrawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

void Graphic::Attached() {
    // Nothing here takes the graphic out again; GraphicList::Live drops its handle after it is
    // destroyed.
    world().Service<GraphicList>().Add(*this);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!raycastTarget_ || !isActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    return rt && rt->ScreenRect().Contains(screenPoint);
}

}  // namespace engine
