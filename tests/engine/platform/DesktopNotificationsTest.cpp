#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DesktopNotifications.h"

namespace {

using namespace std::chrono_literals;
using engine::DesktopNotifications;
using engine::LocalNotification;
using engine::NotificationChannel;
using engine::NotificationTime;

// A session bus of the test's own: `dbus-daemon --session` on a socket in a scratch folder.
class PrivateBus {
public:
    PrivateBus() {
        // The process id keeps test programs running at the same time out of each other's folder;
        // within one program the destructor removes the folder before the next test reuses the
        // name.
        dir_ = std::filesystem::temp_directory_path() / ("storeys-bus-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // --fork puts the daemon in the background, so pclose can return. With unix:dir= the
        // daemon picks the socket name itself, so the usable address is known only from what it
        // prints.
        std::string command =
            "dbus-daemon --session --fork --print-address=1 --print-pid=1 --address=unix:dir=" +
            dir_.string();
        FILE* out = ::popen(command.c_str(), "r");
        if (!out) return;
        char line[512];
        // The address is read before the pid, in the order the daemon prints them. If it does not
        // start, both reads fail and leave address_ empty and pid_ at 0, and SetUp then fails the
        // test.
        if (std::fgets(line, sizeof line, out)) address_ = Trim(line);
        if (std::fgets(line, sizeof line, out)) pid_ = std::stoi(line);
        ::pclose(out);
    }
    ~PrivateBus() {
        // A pid of 0 means no daemon was started; kill with 0 would signal the test's own process
        // group.
        if (pid_ > 0) ::kill(pid_, SIGTERM);
        // The error_code overload reports a failed removal instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& Address() const { return address_; }

private:
    // fgets keeps the line ending, which would otherwise become part of the address.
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
    // One Notify call as it arrived, plus the id it was answered with. An urgency of -1 means the
    // call carried no such hint, and replaces is 0 for a notification that replaces nothing.
    struct Received {
        std::string appName;
        uint32_t replaces = 0;
        std::string summary;
        std::string body;
        int urgency = -1;
        bool suppressSound = false;
        uint32_t id = 0;
    };

    // Ready() turns true only after connecting, registering on the bus and owning the notification
    // name. Any failure returns early with no thread started, and the destructor copes with each
    // of those states.
    explicit RecordingServer(const std::string& address) {
        DBusError error;
        dbus_error_init(&error);
        connection_ = dbus_connection_open_private(address.c_str(), &error);
        if (!connection_ || !dbus_bus_register(connection_, &error)) {
            dbus_error_free(&error);
            return;
        }
        // With this flag set, libdbus would exit the whole test program when the daemon goes away.
        dbus_connection_set_exit_on_disconnect(connection_, false);
        // Without queueing, a name that is already taken fails at once instead of leaving this
        // server waiting behind the owner.
        int owner = dbus_bus_request_name(connection_, "org.freedesktop.Notifications",
                                          DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
        dbus_error_free(&error);
        if (owner != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) return;
        ready_ = true;
        thread_ = std::thread([this] {
            // Each read blocks for at most 50 ms, so stop_ is noticed soon; the inner loop drains
            // everything that one read brought in. A lost connection makes the read return false
            // and ends the thread.
            while (!stop_ && dbus_connection_read_write(connection_, 50))
                while (DBusMessage* m = dbus_connection_pop_message(connection_)) {
                    Handle(m);
                    dbus_message_unref(m);
                }
        });
    }
    ~RecordingServer() {
        stop_ = true;
        // The thread must be finished before the connection is closed, because it uses the
        // connection without a lock. A private connection has to be closed explicitly before its
        // last reference is dropped.
        if (thread_.joinable()) thread_.join();
        if (connection_) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
        }
    }
    bool Ready() const { return ready_; }

    // Returns a copy, so a test can index into it while the server thread goes on appending.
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
        // The limit runs on the steady clock and is independent of TestClock. The final count
        // after the loop still accepts a notification that came in just at the deadline.
        auto end = std::chrono::steady_clock::now() + limit;
        while (Notified().size() < count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(10ms);
        return Notified().size() >= count;
    }
    bool WaitForClosed(size_t count) const {
        auto end = std::chrono::steady_clock::now() + 3s;
        while (Closed().size() < count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(10ms);
        return Closed().size() >= count;
    }

private:
    // Runs on the server thread. A message that is none of the three calls, such as a signal from
    // the bus itself, leaves reply null and is dropped.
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
                // A replacement keeps the id it names, and a new notification takes the next
                // number from 1 up. After two new ones (ids 1 and 2), a call that replaces 1 is
                // answered with 1 and lastId_ stays 2. Id 0 is not handed out, since it stands for
                // "replaces nothing".
                r.id = r.replaces ? r.replaces : ++lastId_;
                notified_.push_back(r);
            }
            // The record is stored before the reply goes out, so a test may see the notification
            // before the client has learnt its id.
            reply = dbus_message_new_method_return(m);
            dbus_uint32_t id = r.id;
            dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        } else if (dbus_message_is_method_call(m, iface, "CloseNotification")) {
            dbus_uint32_t id = 0;
            dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
            {
                std::lock_guard lock(mutex_);
                closed_.push_back(id);
            }
            reply = dbus_message_new_method_return(m);
        }
        if (!reply) return;
        dbus_connection_send(connection_, reply, nullptr);
        // Sending only queues the reply; the flush writes it out now. The queue holds its own
        // reference, so ours is dropped afterwards.
        dbus_connection_flush(connection_);
        dbus_message_unref(reply);
    }

    // Reads the Notify arguments strictly in order, as the iterator only moves forward: skipping
    // one step would shift every later field. The expiry time after the hints is left unread.
    static Received Parse(DBusMessage* m) {
        Received r;
        DBusMessageIter it;
        dbus_message_iter_init(m, &it);
        // Reads a string and steps past it. The text is copied because the pointer belongs to the
        // message, which is released after Handle.
        auto str = [&] {
            const char* s = "";
            dbus_message_iter_get_basic(&it, &s);
            dbus_message_iter_next(&it);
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
        // Hints are an array of entries, each a string key and a variant, so a value is two levels
        // below the array. The type no longer matches at the end of the array, which also covers
        // an empty one; other keys are ignored.
        while (dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY) {
            DBusMessageIter entry, variant;
            dbus_message_iter_recurse(&dict, &entry);
            const char* key = "";
            dbus_message_iter_get_basic(&entry, &key);
            dbus_message_iter_next(&entry);
            dbus_message_iter_recurse(&entry, &variant);
            if (std::string(key) == "urgency") {
                // The variable must have the width of the wire type: urgency is a single byte,
                // while a D-Bus boolean fills 32 bits and would overrun a C++ bool.
                unsigned char u = 0;
                dbus_message_iter_get_basic(&variant, &u);
                r.urgency = u;
            } else if (std::string(key) == "suppress-sound") {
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
    // Written before the thread starts and not changed later, so it needs no lock.
    bool ready_ = false;
    std::thread thread_;
    // Guards notified_, closed_ and lastId_; mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<Received> notified_;
    std::vector<uint32_t> closed_;
    uint32_t lastId_ = 0;
};

// A wall clock the test moves by hand.
struct TestClock {
    // Atomic, so the time can be read on another thread while the test moves it.
    std::atomic<int64_t> ms{1'800'000'000'000};
    // The returned function keeps a pointer to this clock, which must therefore outlive whatever
    // holds the function.
    engine::LocalNotifications::Clock Function() {
        return [this] { return NotificationTime(std::chrono::milliseconds(ms.load())); };
    }
    NotificationTime Now() const { return NotificationTime(std::chrono::milliseconds(ms.load())); }
    void Advance(std::chrono::milliseconds by) { ms += by.count(); }
};

// The id is the same on each call, so registering again with another importance changes the
// channel that At() refers to.
NotificationChannel Channel(int importance = 3) {
    NotificationChannel c;
    c.id = "reminders";
    c.name = "Reminders";
    c.importance = importance;
    return c;
}

LocalNotification At(int id, NotificationTime when, std::string title = "title") {
    return {id, std::move(title), "text " + std::to_string(id), "reminders", when};
}

class DesktopNotificationsTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can rely on having an
    // address.
    void SetUp() override { ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start"; }
    PrivateBus bus;
    TestClock clock;
    engine::ScopedLogCapture log;
};

TEST_F(DesktopNotificationsTest, EachNotificationReachesTheServerAtItsTimeAndResumeClosesAndCancels) {
    RecordingServer server(bus.Address());
    ASSERT_TRUE(server.Ready());
    DesktopNotifications desktop(bus.Address(), clock.Function());
    desktop.RegisterChannel(Channel());
    const NotificationTime start = clock.Now();
    desktop.Schedule(At(0, start + 120min, "Shops are full"));
    desktop.Schedule(At(1, start + 1440min));
    desktop.Schedule(At(2, start + 2880min));

    // Three poll intervals of real time give a notification sent too early the chance to show up.
    std::this_thread::sleep_for(3 * DesktopNotifications::PollInterval);
    EXPECT_TRUE(server.Notified().empty()) << "nothing is due yet";

    clock.Advance(120min);
    ASSERT_TRUE(server.WaitForNotified(1));
    std::this_thread::sleep_for(3 * DesktopNotifications::PollInterval);
    ASSERT_EQ(server.Notified().size(), 1u) << "the next one waits for its own time";
    RecordingServer::Received first = server.Notified()[0];
    EXPECT_EQ(first.appName, "Storeys");
    EXPECT_EQ(first.summary, "Shops are full");
    EXPECT_EQ(first.body, "text 0");
    EXPECT_EQ(first.urgency, 1) << "default importance is normal urgency";
    EXPECT_TRUE(first.suppressSound);

    // 120 + 1320 = 1440 minutes, exactly when the second one is due; the third, at 2880, stays
    // pending.
    clock.Advance(1320min);
    ASSERT_TRUE(server.WaitForNotified(2));
    EXPECT_EQ(desktop.PendingCount(), 1u);

    // Back in the game: the pending one never shows, the shown ones are closed by server id.
    desktop.CancelAllScheduled();
    desktop.CancelAllDisplayed();
    ASSERT_TRUE(server.WaitForClosed(2));
    std::vector<uint32_t> closed = server.Closed();
    // Sorted because the order of the close calls does not matter; the server's ids already
    // ascend.
    std::sort(closed.begin(), closed.end());
    EXPECT_EQ(closed, (std::vector<uint32_t>{server.Notified()[0].id, server.Notified()[1].id}));
    // Moves far beyond 2880 minutes, so the third one would appear now if cancelling had left it
    // scheduled.
    clock.Advance(10000min);
    std::this_thread::sleep_for(3 * DesktopNotifications::PollInterval);
    EXPECT_EQ(server.Notified().size(), 2u);
    EXPECT_EQ(desktop.PendingCount(), 0u);
    EXPECT_EQ(log->Count(engine::LogType::Warning), 0u);
}

TEST_F(DesktopNotificationsTest, UrgencyFollowsImportanceAndAnIdScheduledAgainReplacesTheShownOne) {
    RecordingServer server(bus.Address());
    ASSERT_TRUE(server.Ready());
    DesktopNotifications desktop(bus.Address(), clock.Function());
    struct Case {
        int importance;
        int urgency;  // -1: not shown
    };
    int id = 0;
    for (Case c : {Case{2, 0}, Case{4, 2}, Case{0, -1}}) {
        desktop.RegisterChannel(Channel(c.importance));
        // After the increment, id equals the number scheduled so far, which is also the number
        // expected on the server for the two visible cases.
        desktop.Schedule(At(id++, clock.Now()));
        std::this_thread::sleep_for(3 * DesktopNotifications::PollInterval);
        std::vector<RecordingServer::Received> got = server.Notified();
        if (c.urgency < 0) {
            EXPECT_EQ(got.size(), 2u) << "importance none shows nothing";
        } else {
            ASSERT_EQ(got.size(), static_cast<size_t>(id));
            EXPECT_EQ(got.back().urgency, c.urgency) << "importance " << c.importance;
        }
    }
    // The last case left the channel at importance 0, which would hide the next notification too.
    desktop.RegisterChannel(Channel(3));
    desktop.Schedule(At(0, clock.Now(), "again"));
    ASSERT_TRUE(server.WaitForNotified(3));
    // Index 2 is the repeat of id 0, because the hidden case was never recorded. It must name the
    // server's id of the first one, not the client's 0.
    EXPECT_EQ(server.Notified()[2].replaces, server.Notified()[0].id);
}

TEST_F(DesktopNotificationsTest, WithoutABusOrAServerOneLineIsLoggedAndNothingElseHappens) {
    // The first address leads to no bus at all; the second reaches a bus on which nobody owns the
    // notification name.
    for (std::string address : {std::string("unix:path=/nonexistent/storeys-bus"), bus.Address()}) {
        engine::ScopedLogCapture capture;
        DesktopNotifications desktop(address, clock.Function());
        desktop.RegisterChannel(Channel());
        desktop.Schedule(At(0, clock.Now()));
        desktop.Schedule(At(1, clock.Now()));
        desktop.CancelAllScheduled();
        desktop.CancelAllDisplayed();
        EXPECT_EQ(desktop.PendingCount(), 0u);
        // Two notifications were scheduled, yet one warning is expected. The check is fatal
        // because the next line reads element 0.
        ASSERT_EQ(capture->Count(engine::LogType::Warning), 1u) << address;
        const std::string line = capture->Texts(engine::LogType::Warning)[0];
        EXPECT_NE(line.find(address == bus.Address() ? "no notification server" : "no session bus"),
                  std::string::npos)
            << line;
    }
    engine::ScopedLogCapture capture;
    DesktopNotifications none("", clock.Function());
    none.Schedule(At(0, clock.Now()));
    EXPECT_TRUE(capture->Contains("Desktop notifications are off: no session bus"));
}

}  // namespace
