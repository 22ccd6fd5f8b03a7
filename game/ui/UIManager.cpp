/*
 * Maps the game state to visible screens. Initialize subscribes to the game manager's changes; the
 * handler then sets one of three flags, applies all three to their screens and lastly opens the
 * end panel that fits. The overlay and flying currency are not switched here.
 */
#include "game/ui/UIManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UILevelEnd.h"
#include "game/ui/UIMainMenu.h"

namespace game {

namespace {

template <class T>
void SetScreenActive(const engine::Handle<T>& screen, bool active) {
    if (T* s = screen.Get()) s->gameObject().SetActive(active);
}

}  // namespace

UIManager* UIManager::Initialize() {
    GameManager::Instance()->OnGameStateChanged.Add(this, &UIManager::OnGameStateChanged);
    return this;
}

void UIManager::OnGameStateChanged() {
    GameManager* gm = GameManager::Instance();
    bool menu = false, play = false, end = false;
    switch (gm->GameState()) {
        case GameState::Loading:
            return;
        case GameState::Ready:
            // With the ready state skipped there is no menu to show, so the screens stay as they
            // are.
            if (gm->Settings().skipReadyState) return;
            menu = true;
            break;
        case GameState::Gameplay:
            play = true;
            break;
        case GameState::Complete:
        case GameState::Fail:
            end = true;
            break;
        default:
            throw std::out_of_range("GameState " + std::to_string(static_cast<int>(gm->GameState())) +
                                    " is not a game state");
    }
    // A bad state has thrown before this point, with no screen changed yet.
    SetScreenActive(mainMenu, menu);
    SetScreenActive(gamePlay, play);
    SetScreenActive(levelEnd, end);
    if (UILevelEnd* screen = levelEnd.Get()) {
        if (gm->GameState() == GameState::Complete) screen->ShowSuccessPanel();
        if (gm->GameState() == GameState::Fail) screen->ShowFailPanel();
    }
}

}  // namespace game
