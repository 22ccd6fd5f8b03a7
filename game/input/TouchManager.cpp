#include "game/input/TouchManager.h"

#include "engine/core/World.h"
#include "engine/input/FingerInput.h"

namespace game {

void TouchManager::OnEnable() {
    auto& fingers = world().Service<engine::FingerInput>();
    fingers.OnFingerDown.Add(this, &TouchManager::OnFingerDown);
    fingers.OnFingerUpdate.Add(this, &TouchManager::OnFingerUpdate);
    fingers.OnFingerUp.Add(this, &TouchManager::OnFingerUp);
}

// A finger followed when input stops being heard would never be seen lifted: let it go.
void TouchManager::OnDisable() {
    if (auto* fingers = world().FindService<engine::FingerInput>()) {
        fingers->OnFingerDown.Remove(this, &TouchManager::OnFingerDown);
        fingers->OnFingerUpdate.Remove(this, &TouchManager::OnFingerUpdate);
        fingers->OnFingerUp.Remove(this, &TouchManager::OnFingerUp);
    }
    if (_activeFinger) Release();
}

void TouchManager::Release() {
    _activeFinger.reset();
    isTouching_ = false;
}

void TouchManager::OnFingerDown(engine::Finger& finger) {
    if (_activeFinger || Ignored(finger)) return;
    _activeFinger = finger.Index();
    isTouching_ = true;
    OnTouchBegin.Invoke(finger.ScreenPosition());
}

void TouchManager::OnFingerUpdate(engine::Finger& finger) {
    if (Ignored(finger) || !IsActive(finger)) return;
    OnTouchMoveDelta.Invoke(finger.ScaledDelta());
    OnTouchMoveScreen.Invoke(finger.ScreenPosition());
}

void TouchManager::OnFingerUp(engine::Finger& finger) {
    if (!IsActive(finger)) return;
    // Lifted over the UI: no end is reported (it would tap the world through a button), but
    // the finger is gone, so it is let go all the same.
    bool report = !Ignored(finger);
    Release();
    if (report) OnTouchEnd.Invoke(finger.ScreenPosition());
}

}  // namespace game
