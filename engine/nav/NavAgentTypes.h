#pragma once

#include <string>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

// The designer's list of agent types (a data asset). The first entry is the default type.
struct NavAgentTypes {
    std::vector<NavMeshBuildSettings> agentTypes;

    // Empty when usable; otherwise one message naming the offending entry and field.
    std::string Validate() const;
};

}  // namespace engine
