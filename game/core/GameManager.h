#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/data/DataCheck.h"
#include "engine/data/FieldCodec.h"
#include "game/core/GameSettingsData.h"
#include "game/core/GameState.h"
#include "game/core/MonoSingleton.h"

namespace game {

class AudioManager;
class CameraManager;
class LevelManager;
class NotificationManager;
class ObjectPoolingManager;
class TouchManager;
class UIManager;

// Root of the running game: initializes the managers below it and owns the game state.
class GameManager : public MonoSingleton<GameManager> {
public:
    // Fired after every assignment of the state, also an unchanged one.
    engine::Action<> OnGameStateChanged;

    engine::AssetRef<GameSettingsData> gameSettingsData;
    engine::Handle<TouchManager> touchManager;
    engine::Handle<AudioManager> audioManager;
    engine::Handle<LevelManager> levelManager;
    engine::Handle<UIManager> uiManager;
    engine::Handle<CameraManager> cameraManager;
    engine::Handle<NotificationManager> notificationManager;
    engine::Handle<ObjectPoolingManager> objectPoolingManager;

    ::game::GameState GameState() const { return _gameState; }

    void LevelStart();
    void LevelFinish(bool isSuccess);

    void Start() override;
    void OnValidate() override;

    // The settings in force: the designer's asset, or a new asset's defaults when none is set.
    const GameSettingsData& Settings() const;

    // The designer-data check of the game manager: its settings and the seven managers it
    // starts, on its object or below it.
    static void Check(const GameManager& manager, const engine::DataCheck& check);
    // The data check of the classes the game manager starts: placed below another object, a
    // manager must have the game manager on that object or above it, or nothing starts it.
    static void CheckStartedByGameManager(const engine::Component& manager, const engine::DataCheck& check);

protected:
    void Init() override;

private:
    void SetGameState(::game::GameState state);
    void LogGameState();
    void FindManagers();
    void ReportMissingManager(const std::string& className);

    template <class T>
    T* FindManager() const {
        return gameObject().GetComponentInChildren<T>(true);
    }
    template <class T>
    engine::Handle<T> InitializeManager(const std::string& className) {
        T* manager = FindManager<T>();
        if (!manager) {
            ReportMissingManager(className);
            return nullptr;
        }
        return manager->Initialize();
    }

    ::game::GameState _gameState = ::game::GameState::Loading;
};

}  // namespace game
