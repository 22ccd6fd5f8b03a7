/*
 * Passes the game's notification calls straight to one installed back end and tells the time from
 * a replaceable clock. Both sit in one static without a lock, so neither may be swapped while
 * another thread uses it.
 */
#include "engine/platform/LocalNotifications.h"

namespace engine {

namespace {

struct State {
    std::shared_ptr<NotificationBackend> backend = std::make_shared<NoNotifications>();
    LocalNotifications::Clock clock;
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    TheState().backend->RegisterChannel(channel);
}

void LocalNotifications::Schedule(const LocalNotification& notification) {
    TheState().backend->Schedule(notification);
}

void LocalNotifications::CancelAllScheduled() {
    TheState().backend->CancelAllScheduled();
}

void LocalNotifications::CancelAllDisplayed() {
    TheState().backend->CancelAllDisplayed();
}

NotificationTime LocalNotifications::SystemNow() {
    // system_clock may tick finer than a millisecond, and dropping that precision needs an
    // explicit cast.
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

NotificationTime LocalNotifications::Now() {
    const Clock& clock = TheState().clock;
    // An empty std::function tests false, so a null clock falls through to the system time.
    return clock ? clock() : SystemNow();
}

void LocalNotifications::SetClock(Clock clock) {
    TheState().clock = std::move(clock);
}

std::shared_ptr<NotificationBackend> LocalNotifications::SetBackend(
    std::shared_ptr<NotificationBackend> backend) {
    State& s = TheState();
    std::shared_ptr<NotificationBackend> previous = std::move(s.backend);
    s.backend = backend ? std::move(backend) : std::make_shared<NoNotifications>();
    return previous;
}

}  // namespace engine
