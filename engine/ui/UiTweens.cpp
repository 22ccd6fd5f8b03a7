/*
 * Builds tweens whose getter and setter reach the component through a captured Handle. The colour
 * overloads share one template, while the anchor tween goes through the element's setter.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldSprite.h"
#include "engine/ui/WorldText.h"

namespace engine {

namespace {

// C needs only color() and SetColor(), which is why unrelated UI and world classes can share it.
template <class C>
TweenHandle ColorTween(C& target, const Color& end, float duration) {
    Handle<C> h(target);
    return Tween::To<Color>(
        target, [h] { return h->color(); }, [h](Color c) { h->SetColor(c); }, end, duration);
}

}  // namespace

TweenHandle DOColor(Graphic& graphic, const Color& end, float duration) {
    return ColorTween(graphic, end, duration);
}
TweenHandle DOColor(WorldText& text, const Color& end, float duration) {
    return ColorTween(text, end, duration);
}
TweenHandle DOColor(WorldSprite& sprite, const Color& end, float duration) {
    return ColorTween(sprite, end, duration);
}

TweenHandle DOAnchorPos(RectTransform& rect, Vector2 end, float duration, bool snapping) {
    Handle<RectTransform> h(rect);
    // Writing anchoredPosition directly would not move the element, because anchors become a
    // position only at layout; the setter does that at each step.
    TweenHandle t = Tween::To<Vector2>(
        rect, [h] { return h->anchoredPosition; }, [h](Vector2 p) { h->SetAnchoredPosition(p); }, end,
        duration);
    t.SetSnapping(snapping);
    return t;
}

}  // namespace engine
