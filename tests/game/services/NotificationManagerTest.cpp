/*
 * Checks that pausing the game schedules its reminders and that resuming withdraws them. Most
 * tests put a NotificationManager in a world, send the pause or resume event and read what a
 * recording back end was asked to do. The last one runs the desktop back end against a
 * notification server on a private bus. A test clock stands in for real time throughout, so fire
 * times are exact and hours pass by advancing it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/desktop/DesktopNotifications.h"
#include "engine/platform/recording/RecordingNotifications.h"
#include "game/GameTypes.h"
#include "game/services/NotificationManager.h"
#include "support/NotificationBus.h"

namespace {

using namespace std::chrono_literals;
using engine::LocalNotifications;
using engine::NotificationTime;
using game::NotificationDetail;
using game::NotificationManager;

// 24 December 2026, 10:00 UTC; the tests read local time in UTC.
const NotificationTime kTenOClock =
    NotificationTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 24) + 10h);

// Back end, clock and time zone belong to the whole process, so SetUp replaces them and TearDown
// must put each back for the tests that follow.
class NotificationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied at once, because the pointer from getenv may not survive the setenv below.
        if (tz) oldTz_ = tz;
        // Tells an unset variable from an empty one, so that TearDown can unset it again.
        hadTz_ = tz != nullptr;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        previous_ = LocalNotifications::SetBackend(recorder);
        LocalNotifications::SetClock(clock.Function());
        // Set after the function was handed out, which works because that function reads the
        // clock's current value; Advance relies on the same.
        clock.ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(kTenOClock.time_since_epoch()).count();
    }
    void TearDown() override {
        LocalNotifications::SetBackend(previous_);
        // The installed function reads this fixture's clock, so it has to go before the fixture
        // does.
        LocalNotifications::SetClock(nullptr);
        if (hadTz_)
            ::setenv("TZ", oldTz_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    // Each call adds one more manager to the same world, and all of them hear the next pause.
    NotificationManager& Make(std::vector<NotificationDetail> list) {
        auto data = std::make_shared<game::NotificationsData>();
        data->notifications = std::move(list);
        auto& manager = world.CreateGameObject("NotificationManager").AddComponent<NotificationManager>();
        manager.data = data;
        return manager;
    }

    std::vector<std::string> ScheduledLines() const {
        std::vector<std::string> out;
        // Searching back from position 0 makes this a test for the prefix. The trailing space
        // keeps out lines that start with "NotificationManager:".
        for (const auto& t : log->Texts())
            if (t.rfind("Notification ", 0) == 0) out.push_back(t);
        return out;
    }

    // Declared before the world and so destroyed after it, which lets it catch what objects log
    // while they are torn down.
    engine::ScopedLogCapture log;
    engine::World world;
    test_support::TestClock clock;
    std::shared_ptr<engine::RecordingNotifications> recorder =
        std::make_shared<engine::RecordingNotifications>();

private:
    std::shared_ptr<engine::NotificationBackend> previous_;
    std::string oldTz_;
    bool hadTz_ = false;
};

TEST_F(NotificationManagerTest, PausingSchedulesEachReminderUnderItsPositionAndResumingCancelsEverything) {
    NotificationManager& manager =
        Make({{"Full", "Shops are full", 120}, {"Waiting", "Customers wait", 1440}});
    EXPECT_EQ(manager.Initialize(), &manager);
    EXPECT_TRUE(recorder->Calls().empty()) << "initializing does nothing";

    world.SendApplicationPause(true);
    // The channel is registered again ahead of each reminder, and the reminder's id is its
    // position in the list.
    EXPECT_EQ(recorder->Calls(), (std::vector<std::string>{"channel quillmoor_games", "schedule 0",
                                                           "channel quillmoor_games", "schedule 1"}));
    ASSERT_EQ(recorder->Scheduled().size(), 2u);
    const engine::LocalNotification& first = recorder->Scheduled()[0];
    // The fire time is the clock at the pause plus the delay: 10:00 and 120 minutes give 12:00.
    EXPECT_EQ(first, (engine::LocalNotification{0, "Full", "Shops are full", "quillmoor_games",
                                                kTenOClock + 120min}));
    EXPECT_EQ(recorder->Scheduled()[1].fireTime, kTenOClock + 24h);
    // These texts show local time, which is why SetUp fixes the zone to UTC. 1440 minutes later is
    // the same hour on the next day.
    EXPECT_EQ(ScheduledLines(),
              (std::vector<std::string>{"Notification 0 scheduled for 12/24/2026 12:00:00",
                                        "Notification 1 scheduled for 12/25/2026 10:00:00"}));

    const engine::NotificationChannel channel = recorder->Channels()[0];
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, 3);
    // One check covers four flags: the OR is false only if each of them is off.
    EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights ||
                 channel.enableVibration);
    EXPECT_TRUE(channel.vibrationPattern.empty());
    EXPECT_EQ(channel.lockScreenVisibility, 0);

    // Drops the calls of the pause, so the list below holds those of the resume alone.
    recorder->Clear();
    world.SendApplicationPause(false);
    EXPECT_EQ(recorder->Calls(), (std::vector<std::string>{"cancel scheduled", "cancel displayed"}));
}

TEST_F(NotificationManagerTest, AnEmptyOrMissingListSchedulesNothingAndAZeroDelayFiresAtOnce) {
    Make({});
    world.SendApplicationPause(true);
    EXPECT_TRUE(recorder->Calls().empty()) << "no channel without a notification";
    world.SendApplicationPause(false);
    // Resuming cancels even when the pause scheduled nothing.
    EXPECT_EQ(recorder->Calls(), (std::vector<std::string>{"cancel scheduled", "cancel displayed"}));

    recorder->Clear();
    // The manager with the empty list is still in this world and hears the pause too, but adds no
    // reminder.
    Make({}).data = nullptr;
    world.SendApplicationPause(true);
    EXPECT_TRUE(log->Contains("NotificationManager: no NotificationsData is set; no reminder is scheduled"));
    EXPECT_TRUE(recorder->Scheduled().empty());

    recorder->Clear();
    // A second world keeps the two earlier managers out of this pause. The recorder still sees it,
    // as the back end is not tied to a world.
    engine::World other;
    auto data = std::make_shared<game::NotificationsData>();
    data->notifications = {{"Now", "At once", 0}};
    other.CreateGameObject("NotificationManager").AddComponent<NotificationManager>().data = data;
    other.SendApplicationPause(true);
    ASSERT_EQ(recorder->Scheduled().size(), 1u);
    EXPECT_EQ(recorder->Scheduled()[0].fireTime, kTenOClock);
}

TEST_F(NotificationManagerTest, ALongDelayDoesNotOverflow) {
    // The largest delay a designer can write: about 4000 years in minutes.
    Make({{"Far", "off", 2147483647}});
    world.SendApplicationPause(true);
    ASSERT_EQ(recorder->Scheduled().size(), 1u);
    // The delay is the largest 32-bit int. In seconds it no longer fits 32 bits, and in
    // nanoseconds it would be about 1.3e20, beyond a 64-bit count, so the sum needs a wide type
    // and a coarser unit.
    EXPECT_EQ(recorder->Scheduled()[0].fireTime - kTenOClock, std::chrono::minutes(2147483647));
}

TEST_F(NotificationManagerTest, ValidationRefusesANegativeDelayAndTheShippedListIsValid) {
    game::RegisterAllTypes();
    engine::DataLibrary shipped(STOREYS_SOURCE_DATA_DIR);
    EXPECT_TRUE(shipped.ValidateFile("services/Notifications.json").empty());
    auto loaded = shipped.LoadAsset<game::NotificationsData>("services/Notifications.json");
    ASSERT_TRUE(loaded);
    EXPECT_GE(loaded->notifications.size(), 2u);

    engine::DataErrors errors =
        engine::DataLibrary((std::filesystem::path(STOREYS_TESTS_DIR) / "game/services/fixtures").string())
            .ValidateFile("NegativeDelay.json");
    // Exactly one error: the other entries of the fixture must pass.
    ASSERT_EQ(errors.size(), 1u);
    // The path names the entry counted from zero, so /1/ is the second reminder.
    EXPECT_NE(errors[0].ToString().find("NegativeDelay.json: /notifications/1/deliveryTimeInMinutes"),
              std::string::npos)
        << errors[0].ToString();
}

// The whole road on a real bus: the game pauses, the desktop server gets each reminder at
// its time, and coming back cancels the rest and closes what is on screen.
TEST_F(NotificationManagerTest, OnARealBusPauseDeliversAtTheirTimesAndResumeClosesAndCancels) {
    // A bus of its own keeps the reminders off the desktop of whoever runs the test.
    test_support::PrivateBus bus;
    ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start";
    test_support::RecordingServer server(bus.Address());
    ASSERT_TRUE(server.Ready());
    // Takes the same clock function as the fixture, so Advance decides when a reminder is due.
    LocalNotifications::SetBackend(
        std::make_shared<engine::DesktopNotifications>(bus.Address(), clock.Function()));

    Make(
        {{"Full", "Shops are full", 120}, {"Waiting", "Customers wait", 1440}, {"Later", "Come back", 4320}});
    world.SendApplicationPause(true);
    clock.Advance(120min);
    ASSERT_TRUE(server.WaitForNotified(1));
    // 120 + 1320 = 1440 minutes since the pause, just when the second reminder is due; the third
    // waits for 4320.
    clock.Advance(1320min);
    ASSERT_TRUE(server.WaitForNotified(2));
    std::vector<test_support::RecordingServer::Received> got = server.Notified();
    EXPECT_EQ(got[0].summary, "Full");
    EXPECT_EQ(got[1].body, "Customers wait");
    EXPECT_EQ(got[0].urgency, 1);

    world.SendApplicationPause(false);
    ASSERT_TRUE(server.WaitForClosed(2));
    // Now 11440 minutes after the pause, well past 4320, so the third reminder would appear if it
    // were still scheduled.
    clock.Advance(10000min);
    // Something that must not happen cannot be waited for, so this sleeps in real time for three
    // polls to give a late delivery its chance.
    std::this_thread::sleep_for(3 * engine::DesktopNotifications::PollInterval);
    EXPECT_EQ(server.Notified().size(), 2u) << "the third was cancelled on return";
    // Swapped out while the bus and the server still exist, since both end with this test body.
    LocalNotifications::SetBackend(recorder);
}

}  // namespace
