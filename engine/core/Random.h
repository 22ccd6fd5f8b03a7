#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The engine's one random generator. Seeded, it repeats exactly: tests and --seed rely on it.
class Random {
public:
    static void InitState(uint64_t seed);
    // Whole number in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max].
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    static Vector3 OnUnitSphere();
    static Vector3 InsideUnitSphere();
    static Quaternion Rotation();  // uniformly distributed
    // Random UUID in its 36-character lowercase 8-4-4-4-12 form (version 4).
    static std::string NewUuid();
    static uint32_t NextUInt();
};

}  // namespace engine
