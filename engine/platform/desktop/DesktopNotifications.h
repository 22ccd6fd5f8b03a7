#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/LocalNotifications.h"
#include "engine/platform/NotificationBackend.h"

struct DBusConnection;

namespace engine {

// Shows notifications on the desktop through the freedesktop notification interface
// (org.freedesktop.Notifications) on the session bus. The desktop has no scheduling of its
// own, so a thread of this back end keeps the pending list and shows each notification when
// the clock reaches its time, also while the game is minimised. Channels map onto what the
// interface has: urgency from importance (none: not shown), never a sound; badges, lights,
// vibration and lock-screen visibility have no counterpart. Shown notifications are closed
// again through the server's ids.
//
// The bus is reached on first use. Without a session bus or a notification server, one log
// line says so and every call does nothing from then on.
class DesktopNotifications final : public NotificationBackend {
public:
    static constexpr const char* AppName = "Storeys";
    // How often the scheduler reads the clock at the least, so that a changed clock is seen.
    static constexpr std::chrono::milliseconds PollInterval{200};

    // `busAddress` empty: the session bus of the environment (see SessionBusAddress).
    explicit DesktopNotifications(std::string busAddress = SessionBusAddress(),
                                  LocalNotifications::Clock clock = nullptr);
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const LocalNotification& notification) override;
    void CancelAllScheduled() override;
    void CancelAllDisplayed() override;

    size_t PendingCount() const;
    size_t ShownCount() const;

    // DBUS_SESSION_BUS_ADDRESS, else the per-user bus socket of XDG_RUNTIME_DIR when it
    // exists; empty when there is neither. Never starts a bus of its own.
    static std::string SessionBusAddress();

private:
    // Connects once and checks for a server; false (logged once) when either is missing.
    bool Connect();
    void TurnOff(const std::string& why);
    // Shows the pending notifications that are due; the caller holds the lock.
    void DeliverDue();
    bool Show(const LocalNotification& notification);
    void Close(uint32_t serverId);
    // Logs a failure the scheduler thread met; the caller is on the main thread.
    void ReportThreadFailure();
    void SchedulerLoop();
    NotificationTime Now() const;

    std::string address_;
    LocalNotifications::Clock clock_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool started_ = false;
    bool off_ = false;
    std::string threadFailure_;
    DBusConnection* connection_ = nullptr;
    std::map<std::string, NotificationChannel> channels_;
    std::vector<LocalNotification> pending_;
    std::map<int, uint32_t> shown_;  // explicit id -> server id
    std::thread thread_;
};

}  // namespace engine
