/*
 * Runs the desktop notification backend against a private session bus, with the bus, recording
 * server and hand-moved clock taken from the shared test support. Each test schedules through
 * DesktopNotifications, moves the clock or waits, and then looks at what the server received.
 * Checks that something arrives wait for it with a limit; checks that nothing arrives have to
 * sleep for a few poll intervals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/desktop/DesktopNotifications.h"
#include "support/NotificationBus.h"

namespace {

using namespace std::chrono_literals;
using engine::DesktopNotifications;
using engine::LocalNotification;
using engine::NotificationChannel;
using engine::NotificationTime;
using test_support::PrivateBus;
using test_support::RecordingServer;
using test_support::TestClock;

// Importance is the only thing that varies; the fixed id matches the channel named by At(), so a
// second registration affects later notifications.
NotificationChannel Channel(int importance = 3) {
    NotificationChannel c;
    c.id = "reminders";
    c.name = "Reminders";
    c.importance = importance;
    return c;
}

// The body is built from the id, so a received text such as "text 0" tells which notification it
// was.
LocalNotification At(int id, NotificationTime when, std::string title = "title") {
    return {id, std::move(title), "text " + std::to_string(id), "reminders", when};
}

class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start"; }
    // Declared first and so destroyed last among the members; the server and the notifier are
    // locals of the test and are gone before it.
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

    std::this_thread::sleep_for(3 * DesktopNotifications::PollInterval);
    EXPECT_TRUE(server.Notified().empty()) << "nothing is due yet";

    clock.Advance(120min);
    ASSERT_TRUE(server.WaitForNotified(1));
    // Waiting on after the first arrival catches a second one that is sent too early.
    std::this_thread::sleep_for(3 * DesktopNotifications::PollInterval);
    ASSERT_EQ(server.Notified().size(), 1u) << "the next one waits for its own time";
    RecordingServer::Received first = server.Notified()[0];
    EXPECT_EQ(first.appName, "Storeys");
    EXPECT_EQ(first.summary, "Shops are full");
    EXPECT_EQ(first.body, "text 0");
    EXPECT_EQ(first.urgency, 1) << "default importance is normal urgency";
    EXPECT_TRUE(first.suppressSound);

    // Brings the clock to 120 + 1320 = 1440 minutes after start, the due time of id 1, while id 2
    // still has 1440 minutes to go.
    clock.Advance(1320min);
    ASSERT_TRUE(server.WaitForNotified(2));
    EXPECT_EQ(desktop.PendingCount(), 1u);

    // Back in the game: the pending one never shows, the shown ones are closed by server id.
    desktop.CancelAllScheduled();
    desktop.CancelAllDisplayed();
    ASSERT_TRUE(server.WaitForClosed(2));
    // Only the set of closed ids matters, so they are sorted before the comparison with the ids
    // the server gave out.
    std::vector<uint32_t> closed = server.Closed();
    std::sort(closed.begin(), closed.end());
    EXPECT_EQ(closed, (std::vector<uint32_t>{server.Notified()[0].id, server.Notified()[1].id}));
    // Goes well past the 2880 minutes of id 2, so silence afterwards proves it was cancelled and
    // not merely early.
    clock.Advance(10000min);
    std::this_thread::sleep_for(3 * DesktopNotifications::PollInterval);
    EXPECT_EQ(server.Notified().size(), 2u);
    EXPECT_EQ(desktop.PendingCount(), 0u);
    EXPECT_EQ(log->Count(engine::LogType::Warning), 0u);
}

// Importance 2 maps to urgency 0 and 4 to urgency 2, while 0 shows nothing; the default of 3,
// giving urgency 1, is covered by the test above.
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
        desktop.Schedule(At(id++, clock.Now()));
        if (c.urgency < 0) {
            // There is no arrival to wait for here, so the test sleeps and then checks that the
            // count is still 2. The empty pending list shows that the hidden notification was used
            // up, not held back.
            std::this_thread::sleep_for(3 * DesktopNotifications::PollInterval);
            EXPECT_EQ(server.Notified().size(), 2u) << "importance none shows nothing";
            EXPECT_EQ(desktop.PendingCount(), 0u);
        } else {
            // id was already incremented, so it is the number of notifications expected so far: 1
            // in the first case, 2 in the second.
            ASSERT_TRUE(server.WaitForNotified(static_cast<size_t>(id)));
            EXPECT_EQ(server.Notified().back().urgency, c.urgency) << "importance " << c.importance;
        }
    }
    // Makes the channel visible again after the case with importance 0.
    desktop.RegisterChannel(Channel(3));
    desktop.Schedule(At(0, clock.Now(), "again"));
    ASSERT_TRUE(server.WaitForNotified(3));
    // The hidden notification left no record, so the repeat of id 0 is the third entry, and it
    // must carry the server's id of the first.
    EXPECT_EQ(server.Notified()[2].replaces, server.Notified()[0].id);
}

TEST_F(DesktopNotificationsTest, WithoutABusOrAServerOneLineIsLoggedAndNothingElseHappens) {
    for (std::string address : {std::string("unix:path=/nonexistent/storeys-bus"), bus.Address()}) {
        // A fresh capture for each address keeps the warning from one pass out of the count of the
        // next.
        engine::ScopedLogCapture capture;
        DesktopNotifications desktop(address, clock.Function());
        desktop.RegisterChannel(Channel());
        desktop.Schedule(At(0, clock.Now()));
        desktop.Schedule(At(1, clock.Now()));
        desktop.CancelAllScheduled();
        desktop.CancelAllDisplayed();
        EXPECT_EQ(desktop.PendingCount(), 0u);
        // One warning covers both scheduled notifications. A fatal check is needed because the
        // first text is read right after it.
        ASSERT_EQ(capture->Count(engine::LogType::Warning), 1u) << address;
        const std::string line = capture->Texts(engine::LogType::Warning)[0];
        // The message must tell the two failures apart: a bus without a notification server, or no
        // bus to connect to.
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
