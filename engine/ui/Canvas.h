#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;

// How a canvas is put on the screen. Both screen-space modes draw in screen pixels here; the
// mode is kept because conversions into canvas space depend on it.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a screen-UI tree. Its descendants are UI elements drawn over the scene in tree
// order (a parent before its children, earlier siblings first), so later ones are on top.
// Canvases themselves are drawn in scene order.
class Canvas : public Behaviour {
public:
    Canvas();

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The screen size the layout is designed for. Set, the canvas scales its elements as one so
    // that this much always fits: by the smaller of the screen's width and height over the
    // reference's (positions, sizes and text alike). Zero lays out in plain pixels.
    Vector2 referenceResolution;

    // Pixels per layout unit on the screen as it is now; 1 without a reference resolution.
    float ScaleFactor() const;
    // The size of the canvas's own rectangle: the screen, in layout units.
    Vector2 RectSize() const;

    // Lays out every element below the canvas (see RectTransform).
    void LayoutAll();

    // The graphics that are drawn, back to front: active, enabled and on this canvas.
    std::vector<Graphic*> Graphics() const;

    void OnEnable() override;
    void Update() override;

private:
    void LayoutIfScreenChanged();

    // Elements are laid out when they are built, so only a later resize calls for a new layout.
    uint64_t screenRevision_;
};

}  // namespace engine
