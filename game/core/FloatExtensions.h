#pragma once

namespace game {

// Comparisons with the engine's smallest positive float as the tolerance, which makes EqualTo
// an exact comparison and LessThan true for equal values.
class FloatExtensions {
public:
    static bool EqualTo(float a, float b);
    static bool GreaterThan(float a, float b);
    static bool LessThan(float a, float b);
};

}  // namespace game
