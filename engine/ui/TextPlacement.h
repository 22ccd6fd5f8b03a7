#pragma once

#include "engine/camera/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

class WorldText;

// Where text pictures are put, shared by the renderer and the tools that check what a player
// can read: a label's picture is drawn from the font at a pixel size and then stretched.
class TextPlacement {
public:
    // World labels are drawn from bold text of this many pixels.
    static constexpr int WorldTextPixels = 64;
    // Screen text this large or larger is bold.
    static constexpr int BoldFromPixels = 20;
    static bool Bold(int fontSize) { return fontSize >= BoldFromPixels; }

    // Screen text is drawn from the font at its size times its canvas's scale, so that text on
    // a scaled canvas stays sharp; what a tween adds on top stretches that picture.
    static int ScreenPixels(int fontSize, float canvasScale);

    // The world size of a world label's quad for a text picture of the given pixel size: `size`
    // units per line high (times the object's scale), as wide as the picture's shape asks.
    static Vector2 WorldQuad(const WorldText& text, float scaleY, int pictureWidth, int pictureHeight);
    // The screen rectangle a screen text's picture fills, by its alignment in the element's drawn
    // rectangle; `scale` is the drawn size of one picture pixel.
    static Rect ScreenQuad(TextAlignment alignment, const Rect& drawn, float scale, int pictureWidth,
                           int pictureHeight);
};

}  // namespace engine
