#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite placed in the scene (shop icons, affordability indicators): a one-unit square
// centred on the object in its XY plane, sized by the object's scale and tinted by `color`.
class WorldSprite : public Behaviour {
public:
    const Sprite& sprite() const { return sprite_; }
    void SetSprite(const Sprite& s) { sprite_ = s; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

private:
    Sprite sprite_;
    Color color_ = Color::White();
};

}  // namespace engine
