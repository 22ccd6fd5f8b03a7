#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An absolute point in time, milliseconds since the Unix epoch in 64 bits: a reminder a long
// way off does not overflow, and a change of the clock or time zone does not move it.
using NotificationTime = std::chrono::sys_time<std::chrono::milliseconds>;

// A group of notifications with the same treatment. Importance: none 0, low 2, default 3,
// high 4. Lock-screen visibility: secret -1, private 0, public 1.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern;
    int lockScreenVisibility = 0;

    bool operator==(const NotificationChannel&) const = default;
};

// One notification, shown at `fireTime` on the channel `channelId`. The explicit id is the
// app's own: scheduling an id again replaces what was scheduled or shown under it.
struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::string channelId;
    NotificationTime fireTime{};

    bool operator==(const LocalNotification&) const = default;
};

}  // namespace engine
