#pragma once

#include "engine/platform/LocalNotification.h"

namespace engine {

// Delivers the app's local notifications on a device.
class NotificationBackend {
public:
    virtual ~NotificationBackend() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAllDisplayed() = 0;
};

// For hosts that show no notifications: everything is dropped.
class NoNotifications final : public NotificationBackend {
public:
    void RegisterChannel(const NotificationChannel& /*channel*/) override {}
    void Schedule(const LocalNotification& /*notification*/) override {}
    void CancelAllScheduled() override {}
    void CancelAllDisplayed() override {}
};

}  // namespace engine
