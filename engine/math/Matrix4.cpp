/*
 * Builds, combines, applies and inverts 4x4 transforms stored column by column, with vectors as
 * columns on the right: TRS writes the translation to m[12] to m[14], and MultiplyPoint3x4 reads
 * it back as At(r, 3). In a product the right-hand matrix therefore acts first, so a point goes
 * through projection * view * model from right to left. The projections expect view space looking
 * along -z, which View supplies by inverting a camera placement.
 */
#include "engine/math/Matrix4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// The first three columns are the scaled, then rotated axes, so scale acts first and translation
// last. With scale 2, no rotation and t.x 5, the point x 1 lands at 2 + 5 = 7.
Matrix4 Matrix4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4 out;
    Vector3 cx = r * Vector3{s.x, 0, 0};
    Vector3 cy = r * Vector3{0, s.y, 0};
    Vector3 cz = r * Vector3{0, 0, s.z};
    out.m = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    return out;
}

Matrix4 Matrix4::Perspective(float fovY, float aspect, float n, float f) {
    // fovY is the full vertical angle in degrees; 90 gives t = 1.
    float t = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    Matrix4 out;
    // The -1 copies -z into w, so the later divide shrinks distant things. Depth runs from -1 at n
    // to 1 at f: with n 1 and f 3, z -3 gives (6 - 3) / 3 = 1. The planes must differ and aspect
    // must not be zero.
    out.m = {t / aspect, 0, 0, 0, 0, t, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0, 2 * f * n / (n - f), 0};
    return out;
}

Matrix4 Matrix4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Matrix4 out;
    // Maps each range onto -1 to 1 and leaves w at 1, so distance does not change size. With l 0
    // and r 10, x 10 becomes 10 * 0.2 - 1 = 1. Opposite bounds must differ.
    out.m = {2 / (r - l),
             0,
             0,
             0,
             0,
             2 / (t - b),
             0,
             0,
             0,
             0,
             -2 / (f - n),
             0,
             -(r + l) / (r - l),
             -(t + b) / (t - b),
             -(f + n) / (f - n),
             1};
    return out;
}

Matrix4 Matrix4::View(const Vector3& eye, const Quaternion& rot) {
    // Camera looks along its +z; OpenGL's view space looks along -z, so flip z.
    Matrix4 world = TRS(eye, rot, {1, 1, -1});
    // The placement leads from view space to the world, so its inverse leads back: a point 5 units
    // in front of the camera ends at z -5.
    return world.Inverse();
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    // Writing to a separate matrix lets either operand also be the target of the assignment, as in
    // a = a * b.
    Matrix4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(r, k) * o.At(k, c);
            out.At(r, c) = s;
        }
    return out;
}

// The two arrays must not overlap, because out[0] is written before the later rows read in[0].
void Matrix4::MultiplyVec4(const float in[4], float out[4]) const {
    for (int r = 0; r < 4; ++r)
        out[r] = At(r, 0) * in[0] + At(r, 1) * in[1] + At(r, 2) * in[2] + At(r, 3) * in[3];
}

Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
    float in[4] = {p.x, p.y, p.z, 1}, o[4];
    MultiplyVec4(in, o);
    // A w near zero, as for a point in the camera's own plane, is replaced by a tiny positive one
    // to avoid dividing by zero; the result is then very large.
    float w = std::fabs(o[3]) > 1e-12f ? o[3] : 1e-12f;
    return {o[0] / w, o[1] / w, o[2] / w};
}

// Ignores the bottom row and does not divide by w, so it suits matrices such as those from TRS; a
// perspective matrix needs MultiplyPoint.
Vector3 Matrix4::MultiplyPoint3x4(const Vector3& p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// For directions: translation is left out, but scale still changes the length.
Vector3 Matrix4::MultiplyVector(const Vector3& v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4 Matrix4::Inverse() const {
    const auto& a = m;
    // Filled with the transposed cofactors, which become the inverse once divided by the
    // determinant. The same index pattern holds for row or column storage, since transposing a
    // matrix transposes its inverse.
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands the determinant from cofactors already computed above.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4 out;
    // A matrix that is nearly singular yields a default-constructed Matrix4, with no other sign of
    // failure. The limit is absolute: a uniform scale of 1e-7 has determinant 1e-21 and is caught,
    // while 1e-6 gives 1e-18 and is inverted.
    if (std::fabs(det) < 1e-20f) return out;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] * invDet;
    return out;
}

}  // namespace engine
