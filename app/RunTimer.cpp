/*
 * Quits the application at a frame's end once the limit is reached.
 */
#include "app/RunTimer.h"

#include "engine/core/Application.h"

namespace app {

void RunTimer::OnPhase(engine::FramePhase phase) {
    if (phase == engine::FramePhase::EndOfFrame && Expired()) engine::Application::Quit();
}

}  // namespace app
