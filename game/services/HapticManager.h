#pragma once

#include "game/services/PresetType.h"

namespace game {

// All game requests for vibration. The on/off state is the haptics library's global switch;
// the saved setting lives in DataManager and callers keep the two in step.
class HapticManager {
public:
    static void SetHapticsActive(bool status);
    static void GenerateHaptic(PresetType type);
    // Plays unless a haptic passed this gate less than `interval` seconds ago. One gate serves
    // every preset and interval; a call exactly `interval` after the last accepted one plays.
    static void GenerateHapticWithInterval(PresetType type, float interval);

    // Puts the gate back to its state at program start; tests call it between cases.
    static void ResetIntervalGate() { _lastHapticTime = 0.0; }

private:
    // Engine time of the last haptic accepted by the gate (double, as the engine's clock: a
    // float would blur the gate after an hour of play).
    static double _lastHapticTime;
};

}  // namespace game
