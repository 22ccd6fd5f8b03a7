#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

class ReachabilityBackend;

// What a run gets from the platform it runs on, beyond the seams beside this file. Each platform
// folder (desktop/, and one per further platform) defines these; nothing else names a platform.
class Platform {
public:
    // What the platform sets up before a run does anything else (where its log goes).
    static void StartRun();
    // The back ends a run with a window plays on: the device's vibration and, unless the window
    // only makes a picture, reminders the system shows. Headless runs and tests keep the silent
    // and recording back ends.
    static void InstallWindowBackends(bool pictureOnly);
    // Where InternetReachability asks until something else is installed.
    static std::shared_ptr<ReachabilityBackend> DefaultReachability();

    // Insets of the screen from its top, right, bottom and left edges that the system covers (a
    // notch, rounded corners, a bar), in window points; nothing where the platform does not say.
    struct Insets {
        float top = 0, right = 0, bottom = 0, left = 0;
        bool operator==(const Insets&) const = default;
    };
    static std::optional<Insets> ScreenInsets();

    // The graphics driver's name where the GL reports a stand-in for it (a browser's WebGL says
    // "WebKit WebGL"); empty where GL_RENDERER names the driver itself.
    static std::string GraphicsDriverName();
};

}  // namespace engine
