/*
 * Describes the virtual-camera components to the TypeRegistry by pairing the name used in designer
 * data with a member pointer for each field. Those strings are the contract with the data:
 * changing one here without changing the data breaks the link, whereas a C++ member can be renamed
 * freely.
 */
#include "engine/vcam/VcamTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/DollyBody.h"
#include "engine/vcam/DollyTrack.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {

void RegisterVcamTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    // The lookAt_ and follow_ handles are private, so this function must stay a friend of
    // VirtualCamera.
    r.Register<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("fieldOfView", &VirtualCamera::fieldOfView)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("designAspect", &VirtualCamera::designAspect, 0.0f, 10.0f)
        .Field("widthMatch", &VirtualCamera::widthMatch, 0.0f, 1.0f)
        .Field("lookAt", &VirtualCamera::lookAt_)
        .Field("follow", &VirtualCamera::follow_);
    r.Register<CameraBrain>("CameraBrain").Field("defaultBlend", &CameraBrain::defaultBlend);
    r.Register<DollyTrack>("DollyTrack")
        .Field("waypoints", &DollyTrack::waypoints)
        .Field("resolution", &DollyTrack::resolution);
    r.Register<DollyBody>("DollyBody")
        .Field("path", &DollyBody::path)
        .Field("pathPosition", &DollyBody::pathPosition);
}

}  // namespace engine
