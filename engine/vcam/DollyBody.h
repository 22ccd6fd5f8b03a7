#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {

class DollyTrack;

// Puts its virtual camera on a dolly track. The rotation is left as designed unless the
// camera has a look-at target.
class DollyBody : public Behaviour {
public:
    Handle<DollyTrack> path;
    float pathPosition = 0.0f;  // fraction of the track's length, 0 to 1

    // Moves the camera to its point on the track; nothing without a track.
    void Apply();
};

}  // namespace engine
