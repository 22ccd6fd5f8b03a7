#pragma once

#include <cstdint>

namespace game {

enum class GameState : int32_t {
    Loading = 0,
    Ready = 1,
    Gameplay = 2,
    Complete = 3,
    Fail = 4,
};

// The state's name as written in the log, e.g. "Ready".
const char* GameStateName(GameState state);

}  // namespace game
