#pragma once

namespace game {

// Designer settings of the game manager (a data asset). The defaults are those of a new asset.
struct GameSettingsData {
    bool enableAnalytics = true;  // "Analytics"
    bool enableLogs = true;       // "Debug Logs"
    bool skipReadyState = true;   // "Skip Main Menu UI"
};

}  // namespace game
