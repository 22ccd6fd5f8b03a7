#pragma once

#include <vector>

#include "engine/camera/Rect.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderBatch.h"

namespace engine {

class BatchDrawer;
class Canvas;
class Image;
class RenderTextures;
class SpotlightMask;
class Texture;

// Draws the screen UI of a frame's canvases over the world, in pixels with the origin at the
// bottom-left: images (rounded ones nine-sliced so their corners stay round), texts, and
// spotlight masks through the stencil buffer. Quads drawn one after another with the same
// picture share one draw call, in order.
class ScreenUiPass {
public:
    ScreenUiPass(BatchDrawer& drawer, RenderTextures& textures) : drawer_(drawer), textures_(textures) {}

    void Draw(const std::vector<Canvas*>& canvases, int width, int height);

private:
    void DrawQuad(const Rect& rect, const Color& color, Texture& texture);
    void DrawSlicedQuad(const Rect& rect, const Color& color, Texture& texture);
    // A darkening with its cut-out's shape left clear, through the stencil buffer.
    void DrawSpotlight(const SpotlightMask& mask, const Rect& rect, const Color& color);
    // True when the cut-out's picture marks every pixel of `area` (screen pixels), so that a
    // darkening drawn there would show nowhere.
    bool CutOutEverywhere(const Image& cutout, const Rect& area);
    // The batch that takes the next quad with `texture`, drawing the one before first when its
    // texture differs.
    RenderBatch& Batch(Texture& texture);
    void Flush();

    BatchDrawer& drawer_;
    RenderTextures& textures_;
    std::vector<RenderBatch> pending_;  // quads waiting to be drawn, in order
    Matrix4 projection_;
    Vector2 viewport_;  // pixels
};

}  // namespace engine
