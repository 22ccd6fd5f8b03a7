#pragma once

#include <string>
#include <vector>

namespace game {

// One reminder: its texts and how many minutes after the game goes to the background it fires.
struct NotificationDetail {
    std::string title;
    std::string description;
    int deliveryTimeInMinutes = 0;

    NotificationDetail() = default;
    NotificationDetail(std::string title, std::string description, int deliveryTimeInMinutes)
        : title(std::move(title)),
          description(std::move(description)),
          deliveryTimeInMinutes(deliveryTimeInMinutes) {}
};

// The reminders (a data asset), in the order they are scheduled.
struct NotificationsData {
    std::vector<NotificationDetail> notifications;
};

}  // namespace game
