/*
 * Picks the main camera afresh on each call, so changes of tag, order or enabled state need no
 * notice.
 */
#include "engine/camera/CameraList.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Camera* CameraList::Main() {
    // Destroyed cameras leave the list here, so Get() below yields a live one.
    std::erase_if(cameras_, [](const Handle<Camera>& h) { return !h; });
    Camera* best = nullptr;
    for (const Handle<Camera>& handle : cameras_) {
        Camera* camera = handle.Get();
        const GameObject& go = camera->gameObject();
        if (!camera->enabled() || !go.CompareTag("MainCamera") || !go.ActiveInHierarchy()) continue;
        if (!best || World::InSceneOrder(*camera, *best)) best = camera;
    }
    return best;
}

}  // namespace engine
