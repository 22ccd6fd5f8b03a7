/*
 * Hit-tests a darkening image that has a hole in it. Raycast asks the base image first and then
 * InCutout, which maps the point into the cut-out's on-screen rectangle and looks up the drawn
 * sprite's alpha there. The drawn pixels stay in one cache shared by every mask.
 */
#include "engine/ui/SpotlightMask.h"

#include <map>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpritePainter.h"

namespace engine {

namespace {

// Alpha of a sprite at (u, v) from its bottom-left corner. A plain image (no sprite) is solid.
bool Opaque(const Sprite& sprite, float u, float v) {
    const SpriteDefinition* def = sprite.Definition();
    if (!def) return true;
    static std::map<std::string, SpritePixels> cache;
    std::string key = sprite.name + "/" + SpriteShapeName(def->shape) + "/" + std::to_string(def->width) +
                      "x" + std::to_string(def->height);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, DrawSprite(*def)).first;
    const SpritePixels& px = it->second;
    if (px.width <= 0 || px.height <= 0) return false;
    int x = std::min(px.width - 1, static_cast<int>(u * static_cast<float>(px.width)));
    // Rows run from the top while v runs up, hence the flip; at height 64, v = 0 gives 64, which
    // the min brings back to row 63.
    int y = std::min(px.height - 1, static_cast<int>((1.0f - v) * static_cast<float>(px.height)));
    // With an opaque colour, 8 of a pixel's 16 samples give 127.5, rounded to 128, so a
    // half-covered edge pixel counts as hole.
    return px.At(x, y)[3] >= 128;
}

}  // namespace

const Image* SpotlightMask::ActiveCutout() const {
    const Image* image = cutout.Get();
    return image && image->isActiveAndEnabled() && image->rectTransform() ? image : nullptr;
}

bool SpotlightMask::InCutout(Vector2 screenPoint) const {
    const Image* image = ActiveCutout();
    if (!image) return false;
    Rect rect = image->rectTransform()->ScreenRect();
    if (rect.width <= 0 || rect.height <= 0 || !rect.Contains(screenPoint)) return false;
    return Opaque(image->sprite(), (screenPoint.x - rect.x) / rect.width,
                  (screenPoint.y - rect.y) / rect.height);
}

bool SpotlightMask::Raycast(Vector2 screenPoint) const {
    return Image::Raycast(screenPoint) && !InCutout(screenPoint);
}

}  // namespace engine
