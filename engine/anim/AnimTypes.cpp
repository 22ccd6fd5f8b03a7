/*
 * Ties the data name "Animator" to the class and exposes its five public designer values;
 * parameters, pending triggers and the current state stay runtime-only.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<Animator>("Animator")
        .Field("entryState", &Animator::entryState)
        .Field("walkStates", &Animator::walkStates)
        .Field("layerCount", &Animator::layerCount)
        .Field("bobHeight", &Animator::bobHeight)
        .Field("bobFrequency", &Animator::bobFrequency);
}

}  // namespace engine
