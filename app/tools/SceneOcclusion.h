#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {
class World;
}

namespace app {

// The solid scene as the renderer draws it, for asking whether something stands between the
// eye and a point: every mesh renderer that is drawn and not see-through. Customers and money
// are left out: they come and go and are not part of the design.
class SceneOcclusion {
public:
    explicit SceneOcclusion(const engine::World& world);

    // A box that holds a set of points.
    struct Box {
        engine::Vector3 min{1e30f, 1e30f, 1e30f};
        engine::Vector3 max{-1e30f, -1e30f, -1e30f};
        void Add(const engine::Vector3& p);
        bool Overlaps(const Box& other) const;
    };

    // The occluders whose bounds meet `region`, for asking about many points inside it.
    std::vector<size_t> Near(const Box& region) const;
    // The object of the first occluder among `candidates` that the straight line from `eye`
    // to `point` passes through before it reaches the point; null when none does.
    engine::GameObject* Between(const engine::Vector3& eye, const engine::Vector3& point,
                                const std::vector<size_t>& candidates) const;

private:
    struct Occluder {
        engine::Handle<engine::GameObject> object;
        engine::PrimitiveMesh shape;
        engine::Matrix4 toLocal;
        Box bounds;  // world
    };

    std::vector<Occluder> occluders_;
};

}  // namespace app
