/*
 * Starts a dbus-daemon process, answers notification calls on it from a background thread and
 * keeps what arrived for the test to read. A PrivateBus is made first, and its Address goes to
 * RecordingServer, whose Ready tells whether it won the notification name. The server's thread
 * appends to two lists under a mutex, while the test copies them out or polls until enough entries
 * are there. TestClock is independent of both and supplies a time that moves only when its counter
 * is changed.
 */
#pragma once

// A private session bus with a recording notification server, and a wall clock the test moves:
// what the desktop notification back end is tested against.

#include <dbus/dbus.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/LocalNotifications.h"

namespace test_support {

using namespace std::chrono_literals;
using engine::NotificationTime;

// A session bus of the test's own: `dbus-daemon --session` on a socket in a scratch folder.
class PrivateBus {
public:
    PrivateBus() {
        // The process id in the name keeps test programs running at the same time out of each
        // other's folders.
        dir_ = std::filesystem::temp_directory_path() / ("storeys-bus-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::string command =
            "dbus-daemon --session --fork --print-address=1 --print-pid=1 --address=unix:dir=" +
            dir_.string();
        // With --fork the launched process exits once the daemon is running, so pclose returns
        // instead of waiting for the bus to end.
        FILE* out = ::popen(command.c_str(), "r");
        if (!out) return;
        char line[512];
        // The daemon prints its address first and its process id second, so the two reads must
        // stay in this order.
        if (std::fgets(line, sizeof line, out)) address_ = Trim(line);
        if (std::fgets(line, sizeof line, out)) pid_ = std::stoi(line);
        ::pclose(out);
    }
    ~PrivateBus() {
        // pid_ stays 0 when nothing was started, and kill with 0 would signal the test's own
        // process group.
        if (pid_ > 0) ::kill(pid_, SIGTERM);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& Address() const { return address_; }

private:
    static std::string Trim(std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    }
    std::filesystem::path dir_;
    std::string address_;
    int pid_ = 0;
};

// A notification server of the test's own on the private bus: it answers the calls of the
// freedesktop interface and records what it receives.
class RecordingServer {
public:
    struct Received {
        std::string appName;
        // 0 means a new notification; another value is the id of the one to replace.
        uint32_t replaces = 0;
        std::string summary;
        std::string body;
        // Stays -1 when the message carries no urgency hint, which sets that apart from an urgency
        // of 0.
        int urgency = -1;
        bool suppressSound = false;
        uint32_t id = 0;
    };

    // Every early return leaves ready_ false and no thread running; the destructor still releases
    // a connection that was opened. The thread starts last, and from then until the join it alone
    // uses connection_.
    explicit RecordingServer(const std::string& address) {
        DBusError error;
        dbus_error_init(&error);
        // A private connection is not shared with other libdbus users in the process, so closing
        // it here cannot cut off the code under test.
        connection_ = dbus_connection_open_private(address.c_str(), &error);
        if (!connection_ || !dbus_bus_register(connection_, &error)) {
            dbus_error_free(&error);
            return;
        }
        // Losing the bus must not make libdbus end the whole test process.
        dbus_connection_set_exit_on_disconnect(connection_, false);
        // Without queueing, a name that is already taken gives a reply other than primary owner,
        // and the server stays not ready.
        int owner = dbus_bus_request_name(connection_, "org.freedesktop.Notifications",
                                          DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
        dbus_error_free(&error);
        if (owner != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) return;
        ready_ = true;
        thread_ = std::thread([this] {
            // The 50 ms timeout bounds how long an idle thread takes to notice stop_; the call
            // returns false once the connection is lost. The inner loop empties the queue, as one
            // read can bring in several messages.
            while (!stop_ && dbus_connection_read_write(connection_, 50))
                while (DBusMessage* m = dbus_connection_pop_message(connection_)) {
                    Handle(m);
                    dbus_message_unref(m);
                }
        });
    }
    ~RecordingServer() {
        stop_ = true;
        // The join comes before the close because the thread may still be reading from the
        // connection, and before the lists and mutex are destroyed.
        if (thread_.joinable()) thread_.join();
        if (connection_) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
    }
    bool Ready() const { return ready_; }

    std::vector<Received> Notified() const {
        std::lock_guard lock(mutex_);
        return notified_;
    }
    std::vector<uint32_t> Closed() const {
        std::lock_guard lock(mutex_);
        return closed_;
    }
    // Waits up to `limit` of real time for `count` notifications.
    bool WaitForNotified(size_t count, std::chrono::milliseconds limit = 3s) const {
        auto end = std::chrono::steady_clock::now() + limit;
        // Each turn takes a fresh copy, so the mutex is free during the sleep and the server can
        // go on recording.
        while (Notified().size() < count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(10ms);
        // Looks once more after the loop, so an entry that came in during the last sleep still
        // counts.
        return Notified().size() >= count;
    }
    bool WaitForClosed(size_t count) const {
        auto end = std::chrono::steady_clock::now() + 3s;
        while (Closed().size() < count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(10ms);
        return Closed().size() >= count;
    }

private:
    // Runs on the server thread. Calls are recorded before the reply goes out, so a client that
    // has its reply can rely on the entry being there.
    void Handle(DBusMessage* m) {
        const char* iface = "org.freedesktop.Notifications";
        DBusMessage* reply = nullptr;
        if (dbus_message_is_method_call(m, iface, "GetServerInformation")) {
            reply = dbus_message_new_method_return(m);
            const char *name = "test", *vendor = "storeys", *version = "1", *spec = "1.2";
            dbus_message_append_args(reply, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &vendor,
                                     DBUS_TYPE_STRING, &version, DBUS_TYPE_STRING, &spec, DBUS_TYPE_INVALID);
        } else if (dbus_message_is_method_call(m, iface, "Notify")) {
            Received r = Parse(m);
            {
                std::lock_guard lock(mutex_);
                // A replacement keeps its id, and new ids count up from 1. Calls with replaces 0,
                // 0 and 1 get ids 1, 2 and 1, and all three stay in notified_ as separate entries.
                r.id = r.replaces ? r.replaces : ++lastId_;
                notified_.push_back(r);
            }
            reply = dbus_message_new_method_return(m);
            dbus_uint32_t id = r.id;
            dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        } else if (dbus_message_is_method_call(m, iface, "CloseNotification")) {
            dbus_uint32_t id = 0;
            dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
            {
                std::lock_guard lock(mutex_);
                // The id is recorded as received, whether or not this server issued it, and
                // notified_ keeps its entry.
                closed_.push_back(id);
            }
            reply = dbus_message_new_method_return(m);
        }
        // Messages that match none of the branches, such as signals from the bus, end here.
        if (!reply) return;
        dbus_connection_send(connection_, reply, nullptr);
        dbus_connection_flush(connection_);
        dbus_message_unref(reply);
    }

    // Reads the arguments by position, so each one must be stepped over even when unused. The
    // iterator does not convert types: every target variable has to match the type on the wire.
    static Received Parse(DBusMessage* m) {
        Received r;
        DBusMessageIter it;
        dbus_message_iter_init(m, &it);
        auto str = [&] {
            const char* s = "";
            dbus_message_iter_get_basic(&it, &s);
            dbus_message_iter_next(&it);
            // The pointer refers to memory inside the message, so the text is copied before the
            // message is released.
            return std::string(s);
        };
        r.appName = str();
        dbus_message_iter_get_basic(&it, &r.replaces);
        dbus_message_iter_next(&it);
        str();  // icon
        r.summary = str();
        r.body = str();
        dbus_message_iter_next(&it);  // actions
        DBusMessageIter dict;
        dbus_message_iter_recurse(&it, &dict);
        // Each hint is a key with its value wrapped in a variant, hence the second recurse.
        // Unknown keys are skipped, and the argument type stops being a dict entry at the end of
        // the array.
        while (dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY) {
            DBusMessageIter entry, variant;
            dbus_message_iter_recurse(&dict, &entry);
            const char* key = "";
            dbus_message_iter_get_basic(&entry, &key);
            dbus_message_iter_next(&entry);
            dbus_message_iter_recurse(&entry, &variant);
            if (std::string(key) == "urgency") {
                unsigned char u = 0;
                dbus_message_iter_get_basic(&variant, &u);
                r.urgency = u;
            } else if (std::string(key) == "suppress-sound") {
                // A D-Bus boolean is written as 32 bits, so it cannot be read straight into the
                // bool field.
                dbus_bool_t b = FALSE;
                dbus_message_iter_get_basic(&variant, &b);
                r.suppressSound = b;
            }
            dbus_message_iter_next(&dict);
        }
        return r;
    }

    DBusConnection* connection_ = nullptr;
    std::atomic<bool> stop_{false};
    bool ready_ = false;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Received> notified_;
    std::vector<uint32_t> closed_;
    uint32_t lastId_ = 0;
};

// A wall clock the test moves by hand.
struct TestClock {
    // Atomic, so the test can move the time while another thread reads it.
    std::atomic<int64_t> ms{1'800'000'000'000};
    // The returned function holds a pointer to this object and reads ms at each call, so it sees
    // later advances; the TestClock must outlive it.
    engine::LocalNotifications::Clock Function() {
        return [this] { return NotificationTime(std::chrono::milliseconds(ms.load())); };
    }
    NotificationTime Now() const { return NotificationTime(std::chrono::milliseconds(ms.load())); }
    // The argument is converted to milliseconds, so 5s adds 5000.
    void Advance(std::chrono::milliseconds by) { ms += by.count(); }
};

}  // namespace test_support
