#pragma once

#include <array>

#include "engine/math/Matrix4.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;

// The main camera's view volume for one frame: what lies wholly outside it is left out, and a
// round shape is drawn from the coarsest level of detail that looks like the full shape at the
// pixels it covers there.
class ViewVolume {
public:
    // The camera's volume, for a picture `height` pixels tall.
    void Set(const Camera& camera, int height);
    // No camera: everything is in view, at full detail.
    void Clear() { active_ = false; }

    // False when a primitive placed by `model` (of axis scale `scale`) lies wholly outside.
    bool Contains(PrimitiveMesh mesh, const Matrix4& model, float scale) const;
    // The coarsest level of detail of `mesh` whose triangles lie at most the silhouette error
    // further inside the smooth shape than the full level's, at the shape's near side, each
    // part of the error stretched by the scales along which it lies.
    int Detail(PrimitiveMesh mesh, const Matrix4& model, float scale) const;
    // The largest length a unit along one of the model's axes takes in the world.
    static float AxisScale(const Matrix4& model);

    // In pixels; 0 draws every shape full.
    void SetMaxSilhouetteError(float pixels) { maxSilhouetteError_ = pixels; }

private:
    // Planes (a, b, c, d) with a, b, c of unit length, inside where a x + b y + c z + d >= 0.
    std::array<std::array<float, 4>, 6> frustum_{};
    // The view-projection's last row (a point's w, its depth) and the pixels a unit spans at
    // depth 1.
    std::array<float, 4> depth_{};
    float pixelsPerUnit_ = 0.0f;
    float maxSilhouetteError_ = 0.5f;
    bool active_ = false;
};

}  // namespace engine
