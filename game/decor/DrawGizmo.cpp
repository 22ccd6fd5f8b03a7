/*
 * Builds a marker's shape from the object's transform and the designer's fields, and keeps the
 * component disabled in play.
 */
#include "game/decor/DrawGizmo.h"

#include "engine/core/GameObject.h"

namespace game {

void DrawGizmo::OnEnable() {
    SetEnabled(false);
}

GizmoShape DrawGizmo::DrawPrimitiveMeshGizmo(std::optional<engine::PrimitiveMesh> mesh) const {
    const engine::Transform& t = transform();
    GizmoShape shape;
    shape.position = t.Position();
    shape.size = useScale ? t.LocalScale() : engine::Vector3{radius, radius, radius};
    shape.color = color;
    // Without a mesh the shape keeps the default box and default rotation of GizmoShape, so the
    // object's own turn is not copied.
    if (mesh) {
        shape.mesh = *mesh;
        shape.rotation = t.Rotation();
    }
    return shape;
}

engine::PrimitiveMesh DrawGizmo::TypeMesh() const {
    switch (type) {
        case GizmoType::Cube:
            return engine::PrimitiveMesh::Box;
        case GizmoType::Capsule:
            return engine::PrimitiveMesh::Capsule;
        case GizmoType::Cylinder:
            return engine::PrimitiveMesh::Cylinder;
        case GizmoType::Sphere:
            // Sphere shares the return below with values outside the enum, so a shape always comes
            // back.
            break;
    }
    return engine::PrimitiveMesh::Sphere;
}

}  // namespace game
