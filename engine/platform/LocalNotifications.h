#pragma once

#include <functional>
#include <memory>

#include "engine/platform/LocalNotification.h"
#include "engine/platform/NotificationBackend.h"

namespace engine {

// The engine's local-notification service: the game registers channels and schedules
// notifications at absolute times; the installed back end shows them. The back end starts as
// NoNotifications, so headless runs never reach a desktop; the program installs
// DesktopNotifications for a windowed run.
class LocalNotifications {
public:
    static void RegisterChannel(const NotificationChannel& channel);
    static void Schedule(const LocalNotification& notification);
    static void CancelAllScheduled();
    static void CancelAllDisplayed();

    // The wall clock notification times are taken from; tests install one they control.
    using Clock = std::function<NotificationTime()>;
    static NotificationTime Now();
    static void SetClock(Clock clock);  // null restores the system clock
    static NotificationTime SystemNow();

    // Installs a back end and returns the previous one; null installs NoNotifications.
    static std::shared_ptr<NotificationBackend> SetBackend(std::shared_ptr<NotificationBackend> backend);
};

}  // namespace engine
