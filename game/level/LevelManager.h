#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/level/LevelData.h"

namespace game {

class LevelController;

// Decides at start-up which level to show, creates it and initializes it.
class LevelManager : public engine::Behaviour {
public:
    LevelData currentLevelData;     // the level being played; empty when none could be made
    std::vector<LevelData> levels;  // in play order; repeats from the start after the last

    LevelController* currentLevel() const;

    // A level placed in the scene wins (as "Test Level"); otherwise the saved level index
    // picks from the list, modulo its length.
    LevelManager* Initialize();

    // Ends every tween and loads the scene again; the game starts up anew from the save.
    static void ReloadScene();
};

}  // namespace game
