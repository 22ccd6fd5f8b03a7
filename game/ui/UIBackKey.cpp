/*
 * Polls the keyboard each frame and lets one Escape press do one thing.
 */
#include "game/ui/UIBackKey.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/KeyInput.h"
#include "game/ui/UISettings.h"

namespace game {

void UIBackKey::Update() {
    const auto* keys = world().FindService<engine::KeyInput>();
    if (!keys || !keys->Pressed(engine::Key::Escape)) return;
    if (UISettings* panel = settings.Get(); panel && panel->IsOpen()) {
        panel->Hide();
        // Without this return the press that closes the panel would also quit.
        return;
    }
    engine::Application::Quit();
}

}  // namespace game
