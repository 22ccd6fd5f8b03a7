/*
 * Turns level and progress events into log lines. Level start and finish share a prefix with the
 * stored level index and the current level's id, then add their own type text. The only state kept
 * between events is the index of the last started level, which a start compares with the current
 * one and then overwrites.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/World.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/level/LevelManager.h"

namespace game {

namespace {

// The id of the level being played; empty when no game manager or level is there.
std::string CurrentLevelId() {
    // Looks the manager up in the world, because asking the singleton could create one just for a
    // log line.
    engine::World* world = engine::World::CurrentOrNull();
    GameManager* manager = world ? world->FindObjectOfType<GameManager>() : nullptr;
    LevelManager* levels = manager ? manager->levelManager.Get() : nullptr;
    return levels ? levels->currentLevelData.levelId : std::string();
}

// Ends in a space so that callers can append their text directly.
std::string LevelPrefix(const char* event) {
    return std::string("AnalyticsHelper ") + event +
           " - Level index:" + std::to_string(DataManager::CurrentLevelIndex()) +
           ", Level id:" + CurrentLevelId() + " ";
}

// "{a: 1, b: 2}"; nothing for no values.
std::string ExtraText(const std::optional<AnalyticsParameters>& values) {
    // A list that is present but empty still gives "{}".
    if (!values) return {};
    std::string text = "{";
    for (size_t i = 0; i < values->size(); ++i)
        text += (i ? ", " : "") + (*values)[i].first + ": " + (*values)[i].second.Text();
    return text + "}";
}

}  // namespace

const char* StartTypeName(StartType type) {
    switch (type) {
        case StartType::First:
            return "First";
        case StartType::Retry:
            return "Retry";
        case StartType::Continue:
            return "Continue";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

const char* EndTypeName(EndType type) {
    switch (type) {
        case EndType::Success:
            return "Success";
        case EndType::Fail:
            return "Fail";
        case EndType::Quit:
            return "Quit";
        case EndType::Skip:
            return "Skip";
    }
    return "Unknown";
}

void AnalyticsManager::OnLevelStart(const std::optional<AnalyticsParameters>& /*extraParams*/) {
    const int32_t index = DataManager::CurrentLevelIndex();
    const std::string prefix = LevelPrefix("OnLevelStarted");
    // Only the previous start counts: starts at levels 3, 3, 4, 3 report First, Retry, First,
    // First.
    const StartType type = index == _lastPlayedLevelIndex ? StartType::Retry : StartType::First;
    _lastPlayedLevelIndex = index;
    LogManager::Log(prefix + "Start type:" + StartTypeName(type));
}

void AnalyticsManager::OnLevelFinish(EndType endType, const std::optional<AnalyticsParameters>& extraParams) {
    LogManager::Log(LevelPrefix("OnLevelEnded") + "End type:" + EndTypeName(endType) +
                    ", extra params:" + ExtraText(extraParams));
}

void AnalyticsManager::OnProgress(const std::string& eventName,
                                  const std::optional<AnalyticsParameters>& parameters) {
    // "Null" marks absent parameters; a present but empty list leaves the text empty. Otherwise
    // each pair gets its own line, such as " Key : coins, Value : 5".
    std::string text = "Null";
    if (parameters) {
        text.clear();
        for (const auto& [key, value] : *parameters) text += "\n Key : " + key + ", Value : " + value.Text();
    }
    LogManager::Log("AnalyticsHelper OnProgress - Event Name :" + eventName + " , Parameters :" + text);
}

}  // namespace game
