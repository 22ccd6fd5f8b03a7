/*
 * Turns the game's pause and resume into reminders. A pause walks the data asset's list and gives
 * each entry to SendNotification, which registers the channel, schedules the entry its number of
 * minutes from that moment and logs the time; a resume cancels everything. Channel and
 * SendNotification share ChannelId, which links a reminder to its channel.
 */
#include "game/services/NotificationManager.h"

#include <chrono>
#include <ctime>

#include "engine/platform/LocalNotifications.h"
#include "game/core/LogManager.h"

namespace game {

namespace {

// Counted from the moment of the call: 90 gives an hour and a half from now, and 0 gives the
// present moment.
engine::NotificationTime MinutesFromNow(int minutes) {
    // In 64 bits: a delay of many days in milliseconds does not fit 32.
    return engine::LocalNotifications::Now() + std::chrono::minutes(static_cast<int64_t>(minutes));
}

}  // namespace

engine::NotificationChannel NotificationManager::Channel() {
    engine::NotificationChannel channel;
    channel.id = ChannelId;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = 3;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.lockScreenVisibility = 0;
    return channel;
}

std::string NotificationManager::FormatLocalTime(engine::NotificationTime time) {
    // Rounded down to whole seconds, so a time 59.9 seconds into a minute prints 59.
    const std::time_t seconds =
        static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count());
    std::tm local{};
    // Fills the caller's own struct, where plain localtime would return a buffer shared by the
    // whole process.
    localtime_r(&seconds, &local);
    // The text takes 19 characters and a terminating zero with a four-digit year.
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

void NotificationManager::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus)
        ScheduleNotifications();
    else
        CancelAllNotifications();
}

void NotificationManager::ScheduleNotifications() {
    // A missing asset is logged as an error; an empty list schedules nothing and logs nothing.
    if (!data) {
        LogManager::LogError("NotificationManager", "no NotificationsData is set; no reminder is scheduled",
                             this);
        return;
    }
    // Each entry of the list is an object of its own, so its id is its position.
    const auto& list = data->notifications;
    for (size_t i = 0; i < list.size(); ++i) SendNotification(list[i], static_cast<int>(i));
}

void NotificationManager::SendNotification(const NotificationDetail& detail, int index) {
    // Registered before each reminder, because this method is public and can run without
    // ScheduleNotifications; the channel is thus requested before a notification names it.
    engine::LocalNotifications::RegisterChannel(Channel());
    engine::LocalNotification notification;
    notification.id = index;
    notification.title = detail.title;
    notification.text = detail.description;
    notification.channelId = ChannelId;
    notification.fireTime = MinutesFromNow(detail.deliveryTimeInMinutes);
    engine::LocalNotifications::Schedule(notification);
    LogManager::LogFormat(engine::LogType::Log, "Notification {0} scheduled for {1}", index,
                          FormatLocalTime(MinutesFromNow(detail.deliveryTimeInMinutes)));
}

void NotificationManager::CancelAllNotifications() {
    engine::LocalNotifications::CancelAllScheduled();
    engine::LocalNotifications::CancelAllDisplayed();
}

}  // namespace game
