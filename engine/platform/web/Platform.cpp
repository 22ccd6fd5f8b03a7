#include "engine/platform/Platform.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/web/BrowserCalls.h"
#include "engine/platform/web/BrowserHaptics.h"
#include "engine/platform/web/BrowserReachability.h"
#include "engine/platform/web/ConsoleLogHandler.h"

namespace engine {

void Platform::StartRun() {
    Log::SetHandler(std::make_shared<ConsoleLogHandler>());
    // The page found out before the game started (page.js); a run keeps its progress in memory
    // then, as on a desktop whose save cannot be written.
    if (char* why = storeys_save_refused()) {
        Log::Warning(std::string("Save: the browser keeps no data for this page (") + why +
                     "); progress is kept in memory until the page is closed");
        std::free(why);
    }
}

void Platform::InstallWindowBackends(bool) {
    Haptics::SetBackend(std::make_shared<BrowserHaptics>());
    // A page cannot show reminders while it is closed; the silent back end stays.
    Log::Info("Notifications: reminders are not available in the browser");
}

std::shared_ptr<ReachabilityBackend> Platform::DefaultReachability() {
    return std::make_shared<BrowserReachability>();
}

std::optional<Platform::Insets> Platform::ScreenInsets() {
    Insets in;
    storeys_screen_insets(&in.top, &in.right, &in.bottom, &in.left);
    return in;
}

std::string Platform::GraphicsDriverName() {
    char* name = storeys_graphics_driver();
    if (!name) return {};
    std::string out(name);
    std::free(name);
    return out;
}

}  // namespace engine
