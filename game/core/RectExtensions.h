#pragma once

#include "engine/camera/Rect.h"
#include "engine/math/Vector2.h"

namespace game {

class RectExtensions {
public:
    // x drawn uniformly between the rectangle's edges, then y.
    static engine::Vector2 GetRandomPointInRect(const engine::Rect& rect);
};

}  // namespace game
