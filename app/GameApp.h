#pragma once

#include <functional>

#include "app/AppOptions.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

// Runs the game, headless or in a window, as the options say. Returns the process exit status;
// in a browser it returns once the game is started (its frames run after the call). `started`
// sees the world once the main scene is loaded, before the first frame.
int RunGame(const AppOptions& options, const std::function<void(engine::World&)>& started = {});
// Plays a simulated game with the player bot and writes its pacing report.
int Simulate(const SimulationOptions& options);

}  // namespace app
