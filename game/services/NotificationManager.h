#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/data/FieldCodec.h"
#include "engine/platform/LocalNotification.h"
#include "game/services/NotificationsData.h"

namespace game {

// Reminds the player while the game is in the background: every pause schedules the whole
// list afresh, every resume cancels all of the game's notifications, pending and shown.
class NotificationManager : public engine::Behaviour {
public:
    static constexpr const char* ChannelId = "quillmoor_games";

    engine::AssetRef<NotificationsData> data;

    NotificationManager* Initialize() { return this; }

    void OnApplicationPause(bool pauseStatus) override;
    void ScheduleNotifications();
    // Registers the channel and schedules one reminder under the explicit id `index`.
    static void SendNotification(const NotificationDetail& detail, int index);
    static void CancelAllNotifications();

    static engine::NotificationChannel Channel();
    // A time in the local zone as "MM/dd/yyyy HH:mm:ss".
    static std::string FormatLocalTime(engine::NotificationTime time);
};

}  // namespace game
