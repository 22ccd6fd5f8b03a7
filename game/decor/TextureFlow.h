#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// Scrolls the texture of the object's own renderer (an escalator, a banner, a screen) from its
// offset to `targetOffset` every `time` seconds, for ever.
class TextureFlow : public engine::Behaviour {
public:
    engine::Vector2 targetOffset;
    float time = 1.0f;
    engine::Handle<engine::Renderer> renderMaterial;

    void Awake() override;

    const engine::TweenHandle& FlowTween() const { return _flow; }

private:
    engine::TweenHandle _flow;
};

}  // namespace game
