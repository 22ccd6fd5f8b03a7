#pragma once

#include <string>

namespace engine {

// One agent type: the body size its navigation mesh is built for. Designer data lists them in
// navigation/Agents.json; the id is what agents and queries name the type by.
struct NavMeshBuildSettings {
    int agentTypeID = 0;
    std::string name;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   // highest step walked up without a ramp
    float agentSlope = 45.0f;  // steepest walkable slope, degrees
};

}  // namespace engine
