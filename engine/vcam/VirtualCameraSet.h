#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldService.h"

namespace engine {

class VirtualCamera;
class World;

// The world's active virtual cameras, in the order they were activated.
class VirtualCameraSet final : public WorldService {
public:
    explicit VirtualCameraSet(World&) {}

    void Activated(VirtualCamera& camera);
    void Deactivated(VirtualCamera& camera);

    // The camera of highest priority; among equal priorities the one activated last.
    VirtualCamera* Best() const;

private:
    struct Entry {
        Handle<VirtualCamera> camera;
        uint64_t order = 0;
    };
    std::vector<Entry> live_;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
