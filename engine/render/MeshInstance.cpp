#include "engine/render/MeshInstance.h"

namespace engine {

float MeshInstance::Determinant3(const Matrix4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
           m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
           m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

MeshInstance MeshInstance::Of(const Matrix4& model, const Color& color, float su, float sv, float ou,
                              float ov) {
    MeshInstance inst{};
    for (int i = 0; i < 16; ++i) inst.model[i] = model.m[static_cast<size_t>(i)];
    // Normals take the inverse transpose of the 3 x 3 part, so non-uniform scale keeps them
    // perpendicular: its cofactors over the determinant (the shader normalizes, so only the
    // determinant's sign matters).
    float sign = Determinant3(model) < 0.0f ? -1.0f : 1.0f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            float cofactor = model.At(r1, c1) * model.At(r2, c2) - model.At(r1, c2) * model.At(r2, c1);
            inst.normal[c * 3 + r] = cofactor * sign;
        }
    inst.color[0] = color.r;
    inst.color[1] = color.g;
    inst.color[2] = color.b;
    inst.color[3] = color.a;
    inst.uv[0] = su;
    inst.uv[1] = sv;
    inst.uv[2] = ou;
    inst.uv[3] = ov;
    return inst;
}

}  // namespace engine
