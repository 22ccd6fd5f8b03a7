/*
 * Connects to the session bus, keeps a list of notifications waiting for their time, and sends
 * each one to the desktop's notification server when it falls due. Schedule connects on the
 * caller's thread, queues the entry and starts SchedulerLoop once; the loop runs DeliverDue, which
 * hands due entries to Show. mutex_ guards the lists, the flags and the connection while that
 * thread runs, and stays held during blocking bus calls. Once off_ is set nothing clears it, and
 * the scheduler then drops whatever is pending.
 */
#include "engine/platform/desktop/DesktopNotifications.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/desktop/DbusLibrary.h"

namespace engine {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// Limit for one blocking call to the server. The lock is held meanwhile, so a slow server can
// stall the other methods for this long per call.
constexpr int kCallTimeoutMs = 2000;

// The interface's urgency for a channel importance; -1 for none, which shows nothing.
int UrgencyFor(int importance) {
    // Importance 1 and 2 give 0 (low), 3 gives 1 (normal), and 4 or more gives 2 (critical).
    if (importance <= 0) return -1;
    if (importance <= 2) return 0;
    return importance == 3 ? 1 : 2;
}

// Adds one entry to an open a{sv} array. `signature` must name the same type as `type`, and
// `value` points at the value itself. Containers close in the reverse of the order in which they
// were opened.
void AppendVariantHint(DBusMessageIter& dict, const char* key, int type, const char* signature,
                       const void* value) {
    DBusMessageIter entry, variant;
    dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
    dbus_message_iter_append_basic(&variant, type, value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&dict, &entry);
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string busAddress, LocalNotifications::Clock clock)
    : address_(std::move(busAddress)), clock_(std::move(clock)) {}

DesktopNotifications::~DesktopNotifications() {
    {
        // Set under the lock, so the loop either sees the flag before it waits or is woken by the
        // notify below.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The thread uses connection_, so it must have ended before the connection is closed. It is
    // not joinable if no Schedule ever got a connection.
    if (thread_.joinable()) thread_.join();
    if (connection_) {
        dbus_connection_close(connection_);
        dbus_connection_unref(connection_);
    }
}

std::string DesktopNotifications::SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        // With XDG_RUNTIME_DIR=/run/user/1000 this gives unix:path=/run/user/1000/bus. A failed
        // existence check counts as no socket, because the error_code overload does not throw.
        std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
        std::error_code ec;
        if (std::filesystem::exists(socket, ec)) return "unix:path=" + socket.string();
    }
    return {};
}

NotificationTime DesktopNotifications::Now() const {
    return clock_ ? clock_() : LocalNotifications::SystemNow();
}

// Permanent for this object. The caller holds the lock.
void DesktopNotifications::TurnOff(const std::string& why) {
    off_ = true;
    Log::Warning("Desktop notifications are off: " + why);
}

// The caller holds the lock. Either outcome is remembered: a failure in off_, a success in
// connection_, which is set only after the server has answered. Later calls therefore return at
// the first two checks.
bool DesktopNotifications::Connect() {
    if (off_) return false;
    if (connection_) return true;
    if (address_.empty()) {
        TurnOff("no session bus");
        return false;
    }
    // Has to come before any dbus function, dbus_error_init included.
    if (std::string why; !DbusAvailable(&why)) {
        TurnOff(why);
        return false;
    }
    DBusError error;
    dbus_error_init(&error);
    // A private connection belongs to this object alone, which is why it may be closed here and in
    // the destructor; libdbus forbids closing a shared one. It must also be registered with the
    // bus by hand.
    DBusConnection* connection = dbus_connection_open_private(address_.c_str(), &error);
    if (connection && !dbus_bus_register(connection, &error)) {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        connection = nullptr;
    }
    if (!connection) {
        TurnOff(std::string("no session bus at ") + address_ + " (" + (error.message ? error.message : "") +
                ")");
        dbus_error_free(&error);
        return false;
    }
    // Keeps libdbus from ending the process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(connection, false);

    // Asking the server who it is starts it where the bus can, and shows there is one.
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kInterface, "GetServerInformation");
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, call, kCallTimeoutMs, &error);
    dbus_message_unref(call);
    if (!reply) {
        TurnOff(std::string("no notification server on the session bus (") +
                (error.message ? error.message : "") + ")");
        dbus_error_free(&error);
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        return false;
    }
    dbus_message_unref(reply);
    connection_ = connection;
    return true;
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    std::lock_guard lock(mutex_);
    channels_[channel.id] = channel;
}

// A notification with the id of a pending one replaces it. The connection is made before anything
// is queued, so without a bus or server the notification is dropped.
void DesktopNotifications::Schedule(const LocalNotification& notification) {
    {
        std::lock_guard lock(mutex_);
        ReportThreadFailure();
        if (!Connect()) return;
        std::erase_if(pending_, [&](const LocalNotification& n) { return n.id == notification.id; });
        pending_.push_back(notification);
        // The thread starts with the first accepted notification, when connection_ is already set,
        // and runs until destruction.
        if (!started_) {
            started_ = true;
            thread_ = std::thread(&DesktopNotifications::SchedulerLoop, this);
        }
    }
    // Wakes the loop so that it works out its wait again; the new entry may be due before the one
    // it was waiting for.
    wake_.notify_all();
}

void DesktopNotifications::CancelAllScheduled() {
    std::lock_guard lock(mutex_);
    ReportThreadFailure();
    pending_.clear();
}

void DesktopNotifications::CancelAllDisplayed() {
    std::lock_guard lock(mutex_);
    ReportThreadFailure();
    // Once off, no close requests are sent, but the ids are still forgotten.
    if (connection_ && !off_)
        for (const auto& [id, serverId] : shown_) Close(serverId);
    shown_.clear();
}

size_t DesktopNotifications::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

size_t DesktopNotifications::ShownCount() const {
    std::lock_guard lock(mutex_);
    return shown_.size();
}

// Show runs on the scheduler thread and leaves its message in threadFailure_; the next Schedule or
// cancel call logs it here, once.
void DesktopNotifications::ReportThreadFailure() {
    if (threadFailure_.empty()) return;
    TurnOff(threadFailure_);
    threadFailure_.clear();
}

// Holds the lock except while waiting, so DeliverDue and Show run with it held.
void DesktopNotifications::SchedulerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        DeliverDue();
        auto wait = PollInterval;
        if (!pending_.empty()) {
            NotificationTime next =
                std::min_element(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) {
                    return a.fireTime < b.fireTime;
                })->fireTime;
            // With an entry due in 500 ms the waits are 200, 200 and 100 ms; an overdue one gives
            // 0. The cap makes the loop read the clock again even if it was changed during a wait.
            wait = std::clamp(next - Now(), std::chrono::milliseconds(0), PollInterval);
        }
        wake_.wait_for(lock, wait);
    }
}

void DesktopNotifications::DeliverDue() {
    if (off_ || !connection_) {
        pending_.clear();
        return;
    }
    const NotificationTime now = Now();
    // Due entries leave pending_ before any is shown, so none is sent twice.
    std::vector<LocalNotification> due;
    std::erase_if(pending_, [&](const LocalNotification& n) {
        if (n.fireTime > now) return false;
        due.push_back(n);
        return true;
    });
    // Oldest first; entries with equal times keep the order in which they were scheduled.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    // Show returns false only after it has turned notifications off, so the remaining due entries
    // are dropped.
    for (const LocalNotification& n : due)
        if (!Show(n)) return;
}

bool DesktopNotifications::Show(const LocalNotification& notification) {
    auto channel = channels_.find(notification.channelId);
    // The channel is looked up at display time, so registering it again also affects notifications
    // already pending. An unknown channel counts as importance 3, normal urgency.
    const int urgency = UrgencyFor(channel != channels_.end() ? channel->second.importance : 3);
    if (urgency < 0) return true;

    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
    DBusMessageIter args, list, dict;
    dbus_message_iter_init_append(call, &args);
    const char* appName = AppName;
    auto known = shown_.find(notification.id);
    // The server's id for an earlier notification with the same id makes this one take its place;
    // 0 asks for a new one.
    const dbus_uint32_t replaces = known != shown_.end() ? known->second : 0;
    const char* icon = "";
    const char* summary = notification.title.c_str();
    const char* body = notification.text.c_str();
    // -1 leaves the display time to the server.
    const dbus_int32_t expire = -1;
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    // The actions array is empty but must be sent: Notify takes its arguments in a fixed order and
    // with fixed types.
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &list);
    dbus_message_iter_close_container(&args, &list);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &dict);
    // The interface defines urgency as a byte, so an int must not be appended here.
    const unsigned char urgencyByte = static_cast<unsigned char>(urgency);
    const dbus_bool_t silent = TRUE;
    AppendVariantHint(dict, "urgency", DBUS_TYPE_BYTE, DBUS_TYPE_BYTE_AS_STRING, &urgencyByte);
    AppendVariantHint(dict, "suppress-sound", DBUS_TYPE_BOOLEAN, DBUS_TYPE_BOOLEAN_AS_STRING, &silent);
    dbus_message_iter_close_container(&args, &dict);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);

    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection_, call, kCallTimeoutMs, &error);
    dbus_message_unref(call);
    dbus_uint32_t serverId = 0;
    // A missing reply and one without a uint32 id are treated alike.
    if (!reply || !dbus_message_get_args(reply, &error, DBUS_TYPE_UINT32, &serverId, DBUS_TYPE_INVALID)) {
        threadFailure_ = std::string("the notification server refused a notification (") +
                         (error.message ? error.message : "") + ")";
        dbus_error_free(&error);
        if (reply) dbus_message_unref(reply);
        // Takes effect at once, while the log line waits for ReportThreadFailure.
        off_ = true;
        pending_.clear();
        return false;
    }
    dbus_message_unref(reply);
    shown_[notification.id] = serverId;
    return true;
}

void DesktopNotifications::Close(uint32_t serverId) {
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kInterface, "CloseNotification");
    const dbus_uint32_t id = serverId;
    dbus_message_append_args(call, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    // No answer is awaited, so closing many notifications does not block on the server for each;
    // the flush below pushes the request out, as no main loop does it.
    dbus_message_set_no_reply(call, TRUE);
    dbus_connection_send(connection_, call, nullptr);
    dbus_message_unref(call);
    dbus_connection_flush(connection_);
}

}  // namespace engine
