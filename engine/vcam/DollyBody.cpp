/*
 * Reads the track's world point at pathPosition and writes it to the transform.
 */
#include "engine/vcam/DollyBody.h"

#include "engine/core/Transform.h"
#include "engine/vcam/DollyTrack.h"

namespace engine {

void DollyBody::Apply() {
    if (DollyTrack* track = path.Get()) transform().SetPosition(track->EvaluatePositionAtUnit(pathPosition));
}

}  // namespace engine
