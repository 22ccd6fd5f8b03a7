/*
 * Appends each preset with the current world's time, in call order.
 */
#include "engine/platform/recording/RecordingHaptics.h"

#include "engine/core/World.h"

namespace engine {

void RecordingHaptics::Play(int preset) {
    World* world = World::CurrentOrNull();
    plays_.push_back({preset, world ? world->Time() : 0.0});
}

}  // namespace engine
