#pragma once

#include <optional>
#include <string>

#include "game/services/AnalyticsTypes.h"

namespace game {

// Analytics hooks: no analytics service is attached, so each event is one log line.
class AnalyticsManager {
public:
    static void Initialize() {}
    // The extra values are not reported.
    static void OnLevelStart(const std::optional<AnalyticsParameters>& extraParams = std::nullopt);
    static void OnLevelFinish(EndType endType,
                              const std::optional<AnalyticsParameters>& extraParams = std::nullopt);
    static void OnProgress(const std::string& eventName,
                           const std::optional<AnalyticsParameters>& parameters = std::nullopt);

    // Puts the run's memory of the last level back to its state at program start; for tests.
    static void ResetRun() { _lastPlayedLevelIndex = 0; }

private:
    // Level index of the previous level start in this run.
    static inline int32_t _lastPlayedLevelIndex = 0;
};

}  // namespace game
