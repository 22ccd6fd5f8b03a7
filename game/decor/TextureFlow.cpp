#include "game/decor/TextureFlow.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

void TextureFlow::Awake() {
    renderMaterial = gameObject().GetComponent<engine::Renderer>();
    if (!renderMaterial) return;
    // A cycle of no length would loop for ever within one frame: show the end offset instead.
    if (!(time > 0.0f)) {
        renderMaterial->SetTextureOffset(targetOffset);
        return;
    }
    // The tween belongs to this script, so it ends with it; the renderer is reached by handle.
    engine::Handle<engine::Renderer> renderer = renderMaterial;
    _flow = engine::Tween::To<engine::Vector2>(
                *this, [renderer] { return renderer ? renderer->TextureOffset() : engine::Vector2{}; },
                [renderer](engine::Vector2 v) {
                    if (renderer) renderer->SetTextureOffset(v);
                },
                targetOffset, time)
                .SetLoops(-1);
}

}  // namespace game
