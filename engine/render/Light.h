#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

// The scene's sun: light shines along the transform's +z. It also carries the scene-wide
// ambient light and the sky colour seen where nothing is drawn. The first enabled one counts.
class Light : public Behaviour {
public:
    Color color{1, 0.97f, 0.92f, 1};
    float intensity = 1.0f;
    Color ambientColor{0.45f, 0.45f, 0.5f, 1};
    Color backgroundColor{0.55f, 0.75f, 0.92f, 1};
};

}  // namespace engine
