/*
 * Compares two floats by testing their difference against the engine's epsilon; a NaN operand, or
 * two equal infinities, makes each test false.
 */
#include "game/core/FloatExtensions.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace game {

bool FloatExtensions::EqualTo(float a, float b) {
    return std::fabs(a - b) < engine::Mathf::Epsilon;
}

bool FloatExtensions::GreaterThan(float a, float b) {
    return a - b > engine::Mathf::Epsilon;
}

bool FloatExtensions::LessThan(float a, float b) {
    return a - b < engine::Mathf::Epsilon;
}

}  // namespace game
