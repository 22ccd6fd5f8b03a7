#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Graphic;
class RectTransform;
class WorldSprite;
class WorldText;

// Colour tweens. The target is the component, so Tween::Kill on it or on its scene object
// stops them. (UI elements are moved in screen pixels with the transform tweens: DOMove.)
TweenHandle DOColor(Graphic& graphic, const Color& end, float duration);
TweenHandle DOColor(WorldText& text, const Color& end, float duration);
TweenHandle DOColor(WorldSprite& sprite, const Color& end, float duration);

// Moves an element's anchored position (and with it its pixel position) to `end`.
TweenHandle DOAnchorPos(RectTransform& rect, Vector2 end, float duration, bool snapping = false);

}  // namespace engine
