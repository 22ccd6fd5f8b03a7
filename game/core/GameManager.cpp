/*
 * Brings the game up and moves it through its states. Init announces Loading, applies the device
 * and log settings and initializes the managers one after another; Start then moves to Ready.
 * LevelStart accepts only Ready and LevelFinish only Gameplay, so a level ends at most once for
 * each start. Every state change passes through SetGameState, which tells the listeners.
 */
#include "game/core/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "game/camera/CameraManager.h"
#include "game/core/DataManager.h"
#include "game/core/LogManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/input/TouchManager.h"
#include "game/level/LevelManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"
#include "game/services/NotificationManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
// Lives as long as the program, so Settings can hand out a reference to it when no asset is set.
const GameSettingsData kDefaultSettings{};
}

const GameSettingsData& GameManager::Settings() const {
    return gameSettingsData ? *gameSettingsData : kDefaultSettings;
}

// The state is stored before the event fires, so a listener that reads GameState() gets the new
// one.
void GameManager::SetGameState(::game::GameState state) {
    _gameState = state;
    if (OnGameStateChanged.HasListeners()) OnGameStateChanged.Invoke();
}

void GameManager::LogGameState() {
    LogManager::Log(std::string("Game State is : ") + GameStateName(_gameState));
}

void GameManager::ReportMissingManager(const std::string& className) {
    LogManager::LogError(className + " is missing below the game manager", this);
}

void GameManager::Check(const GameManager& manager, const engine::DataCheck& check) {
    if (!manager.gameSettingsData)
        check.Error("gameSettingsData", "the game manager needs its settings asset");
    // Reports and carries on, so one run of the check names every missing manager. The lookups
    // below use FindManager, as InitializeManager does, so the check and the start-up agree on
    // what counts as found.
    auto require = [&](bool found, const char* name) {
        if (!found)
            check.Error("", std::string("the game manager needs a ") + name + " on its object or below it");
    };
    require(manager.FindManager<ObjectPoolingManager>(), "ObjectPoolingManager");
    require(manager.FindManager<CameraManager>(), "CameraManager");
    require(manager.FindManager<TouchManager>(), "TouchManager");
    require(manager.FindManager<AudioManager>(), "AudioManager");
    require(manager.FindManager<LevelManager>(), "LevelManager");
    require(manager.FindManager<UIManager>(), "UIManager");
    require(manager.FindManager<NotificationManager>(), "NotificationManager");
}

void GameManager::CheckStartedByGameManager(const engine::Component& manager,
                                            const engine::DataCheck& check) {
    const engine::GameObject& object = manager.gameObject();
    if (!object.Parent()) return;  // a file of its own: where a scene places it, it is checked again
    // The walk begins at the object itself, so a GameManager on the same object counts as well as
    // one on a parent.
    for (const engine::GameObject* at = &object; at; at = at->Parent())
        if (at->GetComponent<GameManager>()) return;
    check.Error("",
                engine::SimpleTypeName(typeid(manager)) + " lies below no GameManager, which would start it");
}

void GameManager::Init() {
    MonoSingleton<GameManager>::Init();
    SetGameState(::game::GameState::Loading);
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetSleepTimeout(engine::Application::NeverSleep);
    HapticManager::SetHapticsActive(DataManager::Vibration());
    // Must come before the error below, which passes through this switch. Without an asset the
    // defaults have enableLogs true, so that error is written.
    LogManager::Initialize(Settings().enableLogs);
    if (!gameSettingsData) LogManager::LogError("GameSettingsData is missing; the defaults are used", this);
    // Added after Loading was announced, so this listener's first log line is for Ready.
    OnGameStateChanged.Add(this, &GameManager::LogGameState);

    // A missing manager is logged and leaves a null handle, and the others still start. Each
    // handle is assigned only after its manager's Initialize has returned, so code running inside
    // one Initialize can't yet rely on the handles further down.
    objectPoolingManager = InitializeManager<ObjectPoolingManager>("ObjectPoolingManager");
    cameraManager = InitializeManager<CameraManager>("CameraManager");
    touchManager = InitializeManager<TouchManager>("TouchManager");
    audioManager = InitializeManager<AudioManager>("AudioManager");
    levelManager = InitializeManager<LevelManager>("LevelManager");
    uiManager = InitializeManager<UIManager>("UIManager");
    notificationManager = InitializeManager<NotificationManager>("NotificationManager");
}

void GameManager::Start() {
    SetGameState(::game::GameState::Ready);
    // With skipReadyState set, listeners still hear Ready first and then Gameplay, both within
    // this call.
    if (Settings().skipReadyState) LevelStart();
}

void GameManager::LevelStart() {
    // Only Start sets Ready, so after Complete or Fail this refuses until Start has run again.
    if (_gameState != ::game::GameState::Ready) {
        LogManager::LogError("Game State is not Ready", this);
        return;
    }
    SetGameState(::game::GameState::Gameplay);
    AnalyticsManager::OnLevelStart();
}

void GameManager::LevelFinish(bool isSuccess) {
    if (_gameState != ::game::GameState::Gameplay) {
        LogManager::LogError("Game State is not Gameplay", this);
        return;
    }
    SetGameState(isSuccess ? ::game::GameState::Complete : ::game::GameState::Fail);
    AnalyticsManager::OnLevelFinish(isSuccess ? EndType::Success : EndType::Fail);
    // Saved last, so the state listeners and the analytics call above still run under the finished
    // level's index. Winning level 4 stores 5, and object flags are keyed to level 5 from then on;
    // a fail keeps the index.
    if (isSuccess) DataManager::SetCurrentLevelIndex(DataManager::CurrentLevelIndex() + 1);
}

void GameManager::OnValidate() {
    FindManagers();
}

// The designer-edit refresh: references only, no Initialize, in this order.
void GameManager::FindManagers() {
    // A manager that isn't found clears its handle without a log entry, unlike in Init.
    touchManager = FindManager<TouchManager>();
    audioManager = FindManager<AudioManager>();
    levelManager = FindManager<LevelManager>();
    uiManager = FindManager<UIManager>();
    cameraManager = FindManager<CameraManager>();
    notificationManager = FindManager<NotificationManager>();
    objectPoolingManager = FindManager<ObjectPoolingManager>();
}

}  // namespace game
