#pragma once

#include <cstdint>

#include "engine/camera/Rect.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

// Size, pivot and anchors of a screen-UI element. UI coordinates are screen pixels with the
// origin at the bottom-left: the element's world position is its pivot point in pixels.
//
// Layout rule: the anchors are turned into a world position only when the element is built
// (after its designer values are set, or when it first wakes up if it was made in code), when
// Resolve() or an anchor setter is called, and when the screen size changes (its canvas then
// lays out its whole tree again). Nothing is laid out per frame, so tweens and game code may
// move elements freely between those points; a screen resize puts them back at their anchors.
//
// The anchor box is anchorMin..anchorMax of the parent element's rectangle (the screen for the
// canvas's own children); the element is sizeDelta larger than that box, and its pivot sits
// anchoredPosition away from the box's point at the pivot's fraction. sizeDelta,
// anchoredPosition and Size() are layout units: pixels, unless the canvas scales its layout to
// the screen (Canvas::referenceResolution); the rectangles are always screen pixels.
class RectTransform : public Behaviour {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    // Lays out this element and, below it, every descendant element (inactive ones too).
    void Resolve();

    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 size);
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);

    // Size in layout units as of the last layout.
    Vector2 Size() const { return size_; }
    // The unscaled rectangle around the current position of the pivot.
    Rect CurrentRect() const;
    // The same with the element's world scale applied: what is drawn and what takes touches.
    Rect ScreenRect() const;
    // The rectangle the anchors refer to: the parent element's, or the screen's.
    Rect ParentRect() const;

    bool IsResolved() const { return resolved_; }

    void Awake() override;
    void OnValidate() override;

private:
    void ResolveSelf();

    Vector2 size_{100.0f, 100.0f};
    bool resolved_ = false;
};

}  // namespace engine
