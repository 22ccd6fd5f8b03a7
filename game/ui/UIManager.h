#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace game {

class UIFlyingCurrency;
class UIGamePlay;
class UILevelEnd;
class UIMainMenu;
class UIOverlay;

// Owns the screens and shows the one that belongs to each game state.
class UIManager : public engine::Behaviour {
public:
    engine::Handle<UIMainMenu> mainMenu;
    engine::Handle<UIGamePlay> gamePlay;
    engine::Handle<UILevelEnd> levelEnd;
    engine::Handle<UIOverlay> overlay;
    engine::Handle<UIFlyingCurrency> flyingCurrency;

    // Follows the game manager's state from now on, for the lifetime of the game manager.
    UIManager* Initialize();

    // Switches the screens for the current state; a state outside GameState throws
    // std::out_of_range.
    void OnGameStateChanged();
};

}  // namespace game
