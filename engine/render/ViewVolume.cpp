#include "engine/render/ViewVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"

namespace engine {

void ViewVolume::Set(const Camera& camera, int height) {
    active_ = true;
    // The planes of the view volume from the rows of the view-projection matrix.
    Matrix4 vp = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        std::array<float, 4> p{};
        for (int c = 0; c < 4; ++c) p[c] = vp.At(3, c) + sign * vp.At(row, c);
        const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (length > 0.0f)
            for (float& v : p) v /= length;
        frustum_[i] = p;
    }
    for (int c = 0; c < 4; ++c) depth_[static_cast<size_t>(c)] = vp.At(3, c);
    pixelsPerUnit_ = 0.5f * static_cast<float>(height) * std::fabs(camera.ProjectionMatrix().At(1, 1));
}

float ViewVolume::AxisScale(const Matrix4& model) {
    float scale = 0.0f;
    for (int c = 0; c < 3; ++c) {
        float x = model.At(0, c), y = model.At(1, c), z = model.At(2, c);
        scale = std::max(scale, x * x + y * y + z * z);
    }
    return std::sqrt(scale);
}

namespace {

// The radius of each primitive's bounding sphere around its origin.
constexpr float kRadius[] = {0.867f, 1.119f, 0.501f, 1.001f, 7.072f, 0.708f};

float ColumnLength(const Matrix4& model, int c) {
    const float x = model.At(0, c), y = model.At(1, c), z = model.At(2, c);
    return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

bool ViewVolume::Contains(PrimitiveMesh mesh, const Matrix4& model, float scale) const {
    if (!active_) return true;
    // The primitive's bounding sphere, grown by the largest axis scale.
    const float radius = kRadius[static_cast<int>(mesh)] * scale;
    const float cx = model.At(0, 3), cy = model.At(1, 3), cz = model.At(2, 3);
    for (const auto& p : frustum_)
        if (p[0] * cx + p[1] * cy + p[2] * cz + p[3] < -radius) return false;
    return true;
}

int ViewVolume::Detail(PrimitiveMesh mesh, const Matrix4& model, float scale) const {
    if (!active_ || maxSilhouetteError_ <= 0.0f || !Mesh::HasDetailLevels(mesh)) return 0;
    // Pixels per world unit at the shape's near side, the depth of its centre less its bounding
    // radius.
    const float w = depth_[0] * model.At(0, 3) + depth_[1] * model.At(1, 3) + depth_[2] * model.At(2, 3) +
                    depth_[3] - kRadius[static_cast<int>(mesh)] * scale;
    if (w <= 0.0f) return 0;
    const float pixels = pixelsPerUnit_ / w;
    // A stray around the axis lies across it, where the x and z scales stretch it; one along
    // the profile may point anywhere, stretched at most by the largest scale.
    const float across = std::max(ColumnLength(model, 0), ColumnLength(model, 2)) * pixels;
    const float along = scale * pixels;
    const Mesh::DetailError full = Mesh::SurfaceErrors(mesh, 0);
    for (int level = Mesh::DetailLevels - 1; level > 0; --level) {
        const Mesh::DetailError e = Mesh::SurfaceErrors(mesh, level);
        if ((e.around - full.around) * across + (e.along - full.along) * along <= maxSilhouetteError_)
            return level;
    }
    return 0;
}

}  // namespace engine
