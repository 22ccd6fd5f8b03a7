#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"

namespace engine {

// Per-copy values of an instanced draw: placement, normal transform, colour and the texture
// coordinate transform (scale xy, offset zw).
struct MeshInstance {
    float model[16];
    float normal[9];
    float color[4];
    float uv[4];

    // A copy placed by `model`, tinted `color`, its texture scaled by (su, sv) and offset by
    // (ou, ov).
    static MeshInstance Of(const Matrix4& model, const Color& color, float su = 1, float sv = 1, float ou = 0,
                           float ov = 0);
    // The determinant of the model's 3 x 3 part: negative for a mirrored placement.
    static float Determinant3(const Matrix4& m);
};

}  // namespace engine
