#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/SpriteAtlas.h"

namespace engine {

// An RGBA picture, 8 bits a channel, rows from the top; alpha is not premultiplied.
struct SpritePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Red, green, blue and alpha of one pixel, x from the left and y from the top.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Draws the pixels of a sprite from its shape and colour, with smoothed edges. All the game's
// pictures are made this way, so no image files ship with it.
SpritePixels DrawSprite(const SpriteDefinition& sprite);

}  // namespace engine
