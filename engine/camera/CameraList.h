#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldService.h"

namespace engine {

class Camera;
class World;

// Every camera of a world, so that finding the main camera does not search the scene.
class CameraList final : public WorldService {
public:
    explicit CameraList(World& /*world*/) {}

    void Add(Camera& camera) { cameras_.emplace_back(camera); }
    // The first camera in scene order that is enabled, on an active object and tagged
    // "MainCamera"; null when there is none.
    Camera* Main();

private:
    std::vector<Handle<Camera>> cameras_;
};

}  // namespace engine
