#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/sim/Simulation.h"

namespace app {

// What the command line asks for.
struct AppOptions {
    enum class Command { Play, ValidateData, AuditLabels, Simulate, Help, Version };
    Command command = Command::Play;

    bool headless = false;
    std::optional<double> seconds;  // game time to run; headless runs as fast as it can
    std::optional<uint64_t> seed;
    std::string dataDir;     // where the save lives; empty when the command line names none (SaveFolder)
    std::string contentDir;  // the designer data folder; the given default when the command line names none
    int width = 540;
    int height = 960;
    bool sizeGiven = false;  // --size named: it wins over the size the window had last time
    std::string screenshot;
    int frames = 0;
    bool verbose = false;
    // The screen's safe area in pixels from the bottom-left (a phone's notch), when simulated.
    struct SafeArea {
        int x, y, width, height;
    };
    std::optional<SafeArea> safeArea;
    bool openSettings = false;  // the settings panel is open from the start
    bool fillKeys = false;      // validate-data --fill-keys: write new GUIDs into empty keys first
    std::vector<std::pair<int, int>> auditSizes;  // audit-labels --size: the screens to look at
    std::string auditPictures;                    // audit-labels --pictures: where pictures of the views go
    SimulationOptions simulation;                 // for `simulate`
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the command line is valid
};

// Looks up an environment variable; null when unset.
using EnvLookup = const char* (*)(const char*);
ParseResult ParseOptions(const std::vector<std::string>& args, const std::string& defaultContentDir);

std::string HelpText();

}  // namespace app
