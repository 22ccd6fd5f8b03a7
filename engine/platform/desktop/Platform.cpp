#include "engine/platform/Platform.h"

#include "engine/platform/Haptics.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/desktop/DesktopNotifications.h"
#include "engine/platform/desktop/InterfaceReachability.h"
#include "engine/platform/desktop/SdlHaptics.h"

namespace engine {

// The log's default handler writes to stderr, as a desktop program does.
void Platform::StartRun() {}

void Platform::InstallWindowBackends(bool pictureOnly) {
    // Only a real window plays on the device's motor; headless runs stay silent.
    Haptics::SetBackend(std::make_shared<SdlHaptics>());
    // Reminders reach the desktop only from a run someone plays; a screenshot run stays quiet.
    if (!pictureOnly) LocalNotifications::SetBackend(std::make_shared<DesktopNotifications>());
}

std::shared_ptr<ReachabilityBackend> Platform::DefaultReachability() {
    return std::make_shared<InterfaceReachability>();
}

// The window has no notch; --safe-area names one for the screen UI.
std::optional<Platform::Insets> Platform::ScreenInsets() {
    return std::nullopt;
}

std::string Platform::GraphicsDriverName() {
    return {};
}

}  // namespace engine
