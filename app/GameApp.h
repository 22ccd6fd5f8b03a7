#pragma once

#include "app/AppOptions.h"

namespace app {

// Runs the game, headless or in a window, as the options say. Returns the process exit status.
int RunGame(const AppOptions& options);
// Plays a simulated game with the player bot and writes its pacing report.
int Simulate(const SimulationOptions& options);

}  // namespace app
