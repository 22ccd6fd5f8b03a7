/*
 * Describes the reminder data and the two service scripts to the type registry, together with the
 * rules their data must meet. A NotificationManager refers to a NotificationsData asset, whose
 * notifications field carries the reminders.
 */
#include "game/services/AppServiceTypes.h"

#include <string>

#include "engine/data/TypeRegistry.h"
#include "game/core/GameManager.h"
#include "game/services/AppManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/NotificationsData.h"

namespace game {

void RegisterAppServiceTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.RegisterRecord<NotificationDetail>("NotificationDetail")
        .Field("title", &NotificationDetail::title)
        .Field("description", &NotificationDetail::description)
        .Field("deliveryTimeInMinutes", &NotificationDetail::deliveryTimeInMinutes,
               std::function<std::string(const int&)>([](const int& minutes) {
                   // The result is the error text, and an empty one means the value is accepted: 0
                   // passes, -1 yields the message.
                   return minutes < 0 ? std::string(
                                            "a reminder cannot fire before the game is left: the delay "
                                            "must be 0 minutes or more")
                                      : std::string();
               }));
    r.RegisterAsset<NotificationsData>("NotificationsData")
        .Field("notifications", &NotificationsData::notifications);
    r.Register<NotificationManager>("NotificationManager")
        .Field("data", &NotificationManager::data)
        .Check(&GameManager::CheckStartedByGameManager)
        .Check([](const NotificationManager& manager, const engine::DataCheck& check) {
            // Tests only that an asset is assigned; one with no reminders in it passes.
            if (!manager.data)
                check.Error("data", "the notification manager needs its reminders (NotificationsData)");
        });
    // Needs no fields, since its only data member is the static instance handle.
    r.Register<AppManager>("AppManager");
}

}  // namespace game
