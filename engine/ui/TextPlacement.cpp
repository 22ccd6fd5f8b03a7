/*
 * Works out pixel sizes and rectangles for text pictures by arithmetic alone, keeping no state
 * between calls.
 */
#include "engine/ui/TextPlacement.h"

#include <cmath>

#include "engine/ui/WorldText.h"

namespace engine {

// Size 20 at scale 1.5 gives 30. A scale of zero or less counts as 1, and the result is at least
// 4.
int TextPlacement::ScreenPixels(int fontSize, float canvasScale) {
    const long pixels = std::lround(static_cast<float>(fontSize) * (canvasScale > 0.0f ? canvasScale : 1.0f));
    return pixels < 4 ? 4 : static_cast<int>(pixels);
}

// Two lines of size 1 at scaleY 2 are 4 high; a 200 by 100 picture then makes the quad 8 wide.
Vector2 TextPlacement::WorldQuad(const WorldText& text, float scaleY, int pictureWidth, int pictureHeight) {
    int lines = 1;
    for (char c : text.text()) lines += c == '\n';
    const float height = text.size() * static_cast<float>(lines) * scaleY;
    const float width = pictureHeight > 0
                            ? height * static_cast<float>(pictureWidth) / static_cast<float>(pictureHeight)
                            : 0.0f;
    return {width, height};
}

Rect TextPlacement::ScreenQuad(TextAlignment alignment, const Rect& drawn, float scale, int pictureWidth,
                               int pictureHeight) {
    // Relies on the enumerators' order, three per row from the top: MiddleRight is 5, so row 1,
    // column 2.
    const int a = static_cast<int>(alignment);
    const int row = a / 3, column = a % 3;
    const float w = static_cast<float>(pictureWidth) * scale;
    const float h = static_cast<float>(pictureHeight) * scale;
    const float x = column == 0   ? drawn.x
                    : column == 1 ? drawn.x + (drawn.width - w) * 0.5f
                                  : drawn.xMax() - w;
    const float y = row == 0 ? drawn.yMax() - h : row == 1 ? drawn.y + (drawn.height - h) * 0.5f : drawn.y;
    // Only the corner is rounded to whole pixels; the size stays exact.
    return {std::round(x), std::round(y), w, h};
}

}  // namespace engine
