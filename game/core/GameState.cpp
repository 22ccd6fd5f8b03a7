/*
 * Turns a game state into fixed text.
 */
#include "game/core/GameState.h"

namespace game {

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::Loading:
            return "Loading";
        case GameState::Ready:
            return "Ready";
        case GameState::Gameplay:
            return "Gameplay";
        case GameState::Complete:
            return "Complete";
        case GameState::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators, such as 7 cast to GameState.
    return "Unknown";
}

}  // namespace game
