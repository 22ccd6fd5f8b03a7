#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "game/ui/ToggleButton.h"

namespace game {

// The settings panel: shows the stored haptics and sound settings on its switches when it
// first opens and stores a switch's new value the moment it changes. The music switch keeps
// the state it was designed with. Sound and music share one stored setting. The script sits on
// the panel's backdrop: a mouse click on the backdrop itself, outside the panel, closes it.
class UISettings : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::Handle<ToggleButton> hapticToggle;
    engine::Handle<ToggleButton> soundToggle;
    engine::Handle<ToggleButton> musicToggle;
    // Price cues in colours colour-blind players tell apart (AffordabilityPalette).
    engine::Handle<ToggleButton> colorBlindToggle;

    void OnSoundToggled(bool value);
    void OnMusicToggled(bool value);
    void OnHapticToggled(bool value);
    void OnColorBlindToggled(bool value);

    // Opens and closes the panel (its gear and close buttons).
    void Show();
    void Hide();
    bool IsOpen() const { return gameObject().ActiveInHierarchy(); }

    void OnPointerClick(const engine::PointerEventData& data) override;

    void Start() override;

private:
    void UpdateAudio();
};

}  // namespace game
