#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/data/Template.h"

namespace game {

class LevelController;

// One level: an entry of the level list, or the record of the level being played.
struct LevelData {
    std::string levelId;
    // The level's object template (list entries); null for a level placed in the scene.
    engine::TemplateRef levelTemplate;
    // The live level in the scene (the current level's record only).
    engine::Handle<LevelController> levelController;
};

}  // namespace game
