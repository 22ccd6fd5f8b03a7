/*
 * Picks a random point in a rectangle with two separate draws, one for each axis.
 */
#include "game/core/RectExtensions.h"

#include "engine/core/Random.h"

namespace game {

engine::Vector2 RectExtensions::GetRandomPointInRect(const engine::Rect& rect) {
    const float x = engine::Random::Range(rect.xMin(), rect.xMax());
    const float y = engine::Random::Range(rect.yMin(), rect.yMax());
    return {x, y};
}

}  // namespace game
