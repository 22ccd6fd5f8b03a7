#pragma once

namespace game {

// Registers the reminder data, the notification manager and the app manager.
void RegisterAppServiceTypes();

}  // namespace game
