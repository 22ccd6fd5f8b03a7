#pragma once

#include <string>
#include <vector>

#include "engine/platform/NotificationBackend.h"

namespace engine {

// Keeps every call in order, as text and as the values handed over; tests install it.
class RecordingNotifications final : public NotificationBackend {
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const LocalNotification& notification) override;
    void CancelAllScheduled() override;
    void CancelAllDisplayed() override;

    // "channel <id>", "schedule <id>", "cancel scheduled", "cancel displayed".
    const std::vector<std::string>& Calls() const { return calls_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }
    void Clear();

private:
    std::vector<std::string> calls_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
};

}  // namespace engine
