#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace engine {

// A darkening image with a hole: the `cutout` image's sprite, where it is opaque, is cut out of
// this one (the renderer uses the stencil buffer), and the cut-out itself is never drawn.
// Touches stop on the dark part only: a finger inside the hole reaches what lies below.
class SpotlightMask : public Image {
public:
    Handle<Image> cutout;

    // True when a point lies in the opaque part of the cut-out's sprite.
    bool InCutout(Vector2 screenPoint) const;
    // The cut-out when it is to be cut: active and enabled.
    const Image* ActiveCutout() const;

    bool Raycast(Vector2 screenPoint) const override;
};

}  // namespace engine
