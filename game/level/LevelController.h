#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/level/Floor.h"

namespace game {

class CustomerManager;
class Store;
class TouchController;

// Root script of a level (one building). It starts the level's parts, keeps the list of open
// shops that customers may visit and keeps the camera's dolly track reaching the last open
// floor.
class LevelController : public engine::Behaviour {
public:
    engine::Handle<TouchController> touchController;
    std::vector<engine::Handle<Store>> storeList;  // open shops; filled as shops are bought
    std::vector<engine::Handle<engine::GameObject>> exitPos;
    std::vector<engine::Handle<Floor>> floorList;  // in the designer's order
    engine::Handle<CustomerManager> customerManager;

    // The live level of the game manager's level manager, or null.
    static LevelController* Current();

    // Called by the level manager right after the level was created: starts the touch
    // controller and the customer manager.
    LevelController* Initialize();

    // Moves waypoint 1 of the camera track to the marker of the last floor in floorList whose
    // stairs are bought; leaves the track alone when no floor is open.
    void SetCamPath();

    // Starts every shop slot active below the level (each slot starts once, however often it is
    // asked), then moves the camera track 0.7 s later.
    void Start() override;

private:
    engine::Routine Delay();
};

}  // namespace game
