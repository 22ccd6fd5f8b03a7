/*
 * Ties the switches of the settings panel to the stored settings. The stored values go to the
 * switches once at start; after that each audio or haptics handler stores the new value first and
 * then refreshes the running service, so the refresh comes after the write. Opening and closing
 * just change the object's active state.
 */
#include "game/ui/UISettings.h"

#include "engine/core/GameObject.h"
#include "engine/input/FingerInput.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticManager.h"

namespace game {

void UISettings::Start() {
    if (ToggleButton* haptic = hapticToggle.Get()) haptic->SetValue(DataManager::Vibration());
    if (ToggleButton* sound = soundToggle.Get()) sound->SetValue(DataManager::Sound());
    if (ToggleButton* colors = colorBlindToggle.Get()) colors->SetValue(DataManager::ColorBlindFriendly());
}

void UISettings::OnSoundToggled(bool value) {
    DataManager::SetSound(value);
    DataManager::SetMusic(value);
    UpdateAudio();
}

void UISettings::OnMusicToggled(bool value) {
    DataManager::SetMusic(value);
    UpdateAudio();
}

void UISettings::OnHapticToggled(bool value) {
    DataManager::SetVibration(value);
    HapticManager::SetHapticsActive(value);
}

// Every price on show takes the new colours at once (DataManager::OnColorBlindChanged).
void UISettings::OnColorBlindToggled(bool value) {
    DataManager::SetColorBlindFriendly(value);
}

void UISettings::Show() {
    gameObject().SetActive(true);
}

void UISettings::Hide() {
    gameObject().SetActive(false);
}

// The mouse only: a touch outside the panel does what it always did.
void UISettings::OnPointerClick(const engine::PointerEventData& data) {
    const engine::GameObject* self = &gameObject();
    // The pressed object and the hit object must both be this one, so a press begun on a child and
    // dragged out to the backdrop leaves the panel open.
    if (data.fingerId == engine::FingerInput::MouseId && data.pressed.Get() == self && data.hit.Get() == self)
        Hide();
}

void UISettings::UpdateAudio() {
    // Without a game manager or an audio manager the setting is still stored; just the refresh is
    // skipped.
    if (GameManager* gm = GameManager::Instance())
        if (AudioManager* audio = gm->audioManager.Get()) audio->UpdateAudioStates();
}

}  // namespace game
