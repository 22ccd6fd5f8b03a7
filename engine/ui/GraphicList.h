#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldService.h"

namespace engine {

class Graphic;
class World;

// Every screen-UI graphic of a world, so that a touch tests the graphics instead of walking
// every canvas's tree.
class GraphicList final : public WorldService {
public:
    explicit GraphicList(World& /*world*/) {}

    void Add(Graphic& graphic) { graphics_.emplace_back(graphic); }
    // The graphics not destroyed, in no particular order.
    const std::vector<Handle<Graphic>>& Live();

private:
    std::vector<Handle<Graphic>> graphics_;
};

}  // namespace engine
