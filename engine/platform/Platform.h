#pragma once

#include <memory>

namespace engine {

class ReachabilityBackend;

// What a run gets from the platform it runs on, beyond the seams beside this file. Each platform
// folder (desktop/, and one per further platform) defines these; nothing else names a platform.
class Platform {
public:
    // The back ends a run with a window plays on: the device's vibration and, unless the window
    // only makes a picture, reminders the system shows. Headless runs and tests keep the silent
    // and recording back ends.
    static void InstallWindowBackends(bool pictureOnly);
    // Where InternetReachability asks until something else is installed.
    static std::shared_ptr<ReachabilityBackend> DefaultReachability();
};

}  // namespace engine
