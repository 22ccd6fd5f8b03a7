#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A screen-UI picture: its sprite stretched over the element's rectangle and tinted by its
// colour; a plain coloured rectangle when it has no sprite.
class Image : public Graphic {
public:
    const Sprite& sprite() const { return sprite_; }
    void SetSprite(const Sprite& s) { sprite_ = s; }

private:
    Sprite sprite_;
};

}  // namespace engine
