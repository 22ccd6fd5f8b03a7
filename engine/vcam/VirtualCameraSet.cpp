/*
 * Keeps one entry per activated camera, stamped with a rising number, and finds the winner by
 * scanning them all. Priority decides and the stamp breaks ties: priorities 10, 10, 5 with orders
 * 1, 2, 3 pick the second.
 */
#include "engine/vcam/VirtualCameraSet.h"

#include <algorithm>

#include "engine/vcam/VirtualCamera.h"

namespace engine {

void VirtualCameraSet::Activated(VirtualCamera& camera) {
    // Dropping the old entry first prevents duplicates and makes a reactivated camera the newest.
    Deactivated(camera);
    live_.push_back({Handle<VirtualCamera>(camera), ++nextOrder_});
}

void VirtualCameraSet::Deactivated(VirtualCamera& camera) {
    // Entries of destroyed cameras go too: their handles read null.
    std::erase_if(live_, [&](const Entry& e) { return !e.camera || e.camera.Get() == &camera; });
}

VirtualCamera* VirtualCameraSet::Best() const {
    VirtualCamera* best = nullptr;
    uint64_t bestOrder = 0;
    for (const Entry& e : live_) {
        VirtualCamera* c = e.camera.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (!best || c->priority > best->priority || (c->priority == best->priority && e.order > bestOrder)) {
            best = c;
            bestOrder = e.order;
        }
    }
    return best;
}

}  // namespace engine
