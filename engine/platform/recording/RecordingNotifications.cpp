/*
 * Logs each call as a line of text, and keeps the channel or notification passed in a list of its
 * own.
 */
#include "engine/platform/recording/RecordingNotifications.h"

namespace engine {

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
    calls_.push_back("channel " + channel.id);
    channels_.push_back(channel);
}

void RecordingNotifications::Schedule(const LocalNotification& notification) {
    calls_.push_back("schedule " + std::to_string(notification.id));
    scheduled_.push_back(notification);
}

// Leaves scheduled_ untouched: it lists what was scheduled since the last Clear, not what is still
// pending.
void RecordingNotifications::CancelAllScheduled() {
    calls_.push_back("cancel scheduled");
}

void RecordingNotifications::CancelAllDisplayed() {
    calls_.push_back("cancel displayed");
}

void RecordingNotifications::Clear() {
    calls_.clear();
    channels_.clear();
    scheduled_.clear();
}

}  // namespace engine
