#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace game {

enum class GizmoType { Sphere = 0, Cube = 1, Capsule = 2, Cylinder = 3 };

// Where a marker is drawn: a shape, placed and sized.
struct GizmoShape {
    engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Box;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 size{1, 1, 1};
    engine::Color color;
};

// A designer's marker on spawn points and exits. It switches itself off whenever it is enabled,
// so it never acts in play; tools that show markers ask it for its shape.
class DrawGizmo : public engine::Behaviour {
public:
    engine::Color color{1, 0, 1, 1};
    GizmoType type = GizmoType::Sphere;
    bool useScale = false;
    float radius = 1.0f;

    void OnEnable() override;

    // The marker at the object's position: without a mesh an unrotated cube, with one that mesh
    // turned as the object; sized by the local scale or by `radius` on each axis.
    GizmoShape DrawPrimitiveMeshGizmo(std::optional<engine::PrimitiveMesh> mesh) const;
    // The shape `type` names.
    engine::PrimitiveMesh TypeMesh() const;
};

}  // namespace game
