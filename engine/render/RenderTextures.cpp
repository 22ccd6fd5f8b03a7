/*
 * Makes textures on demand and hands out references to the cached ones. Named textures and sprites
 * are looked up by a string key, painted through PaintCache if absent, uploaded once and then
 * kept. Labels are cached per owner instead, because their text changes: a label asked for between
 * BeginFrame and EndFrame survives, and the others are erased at EndFrame, so a text texture must
 * not be held past that call.
 */
#include "engine/render/RenderTextures.h"

#include <algorithm>
#include <iterator>

#include "engine/render/PaintCache.h"
#include "engine/render/ProceduralTexture.h"

namespace engine {

bool RenderTextures::Initialize(std::string* error) {
    return fonts_.Open(error);
}

Texture& RenderTextures::Named(const std::string& name) {
    // Empty and unknown names all end up on the one "white" slot, so callers can recognise white
    // by comparing addresses.
    const std::string& key = name.empty() || !ProceduralTexture::IsKnown(name) ? std::string("white") : name;
    auto& slot = textures_[key];
    if (!slot) {
        PaintCache::Picture pixels = PaintCache::Get("texture", key, [&] {
            ProceduralTexture generated;
            // The result needs no check: the key is either a known name or "white", which is in
            // the table.
            ProceduralTexture::Generate(key, generated);
            return PaintCache::Picture{generated.width, generated.height, std::move(generated.rgba)};
        });
        slot = std::make_unique<Texture>();
        slot->Upload(pixels.width, pixels.height, pixels.rgba.data(), true, true);
    }
    return *slot;
}

// Definitions that agree on these fields share one picture. Anything else that came to affect the
// painting would have to join the key, or a stale picture would be returned.
std::string RenderTextures::SpriteKey(const SpriteDefinition& sprite) {
    return sprite.name + "|" + SpriteShapeName(sprite.shape) + "|" + std::to_string(sprite.width) + "x" +
           std::to_string(sprite.height) + "|" + std::to_string(sprite.color.r) + "," +
           std::to_string(sprite.color.g) + "," + std::to_string(sprite.color.b) + "," +
           std::to_string(sprite.color.a);
}

Texture& RenderTextures::Sprite(const SpriteDefinition* sprite) {
    if (!sprite) return Named("white");
    const std::string key = SpriteKey(*sprite);
    auto& slot = sprites_[key];
    if (!slot) {
        PaintCache::Picture pixels = PaintCache::Get("sprite", key, [&] {
            SpritePixels painted = DrawSprite(*sprite);
            PaintCache::Picture bottomUp{painted.width, painted.height,
                                         std::vector<uint8_t>(painted.rgba.size())};
            const size_t row = static_cast<size_t>(painted.width) * 4;
            // DrawSprite gives rows from the top and the upload takes them from the bottom: with
            // height 3, row 0 goes to row 2.
            for (int y = 0; y < painted.height; ++y)
                std::copy_n(&painted.rgba[static_cast<size_t>(y) * row], row,
                            &bottomUp.rgba[static_cast<size_t>(painted.height - 1 - y) * row]);
            return bottomUp;
        });
        slot = std::make_unique<Texture>();
        slot->Upload(pixels.width, pixels.height, pixels.rgba.data(), false, false);
    }
    return *slot;
}

const SpritePixels& RenderTextures::SpritePicture(const SpriteDefinition& sprite) {
    SpritePixels& pixels = pictures_[SpriteKey(sprite)];
    // Width 0 marks an entry that has not been painted yet.
    if (pixels.width == 0) pixels = DrawSprite(sprite);
    return pixels;
}

Texture* RenderTextures::Text(ObjectId owner, const std::string& text, int pixelSize, bool bold,
                              FontLibrary::LineAlign align) {
    if (text.empty()) return nullptr;
    CachedText& entry = texts_[owner];
    // Marked before the cache check, so that an unchanged label also survives EndFrame.
    entry.used = true;
    std::string content =
        std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(static_cast<int>(align)) + ":" + text;
    // Size 32, bold, align value 1 and text "Go" make "32b1:Go"; a change in any part draws the
    // label again.
    if (entry.texture && entry.content == content) return entry.texture.get();
    FontLibrary::Image image = fonts_.Render(text, pixelSize, bold, align);
    if (image.width == 0) {
        // With the content cleared, the next request tries to render again instead of matching the
        // old text.
        entry.content.clear();
        return nullptr;
    }
    if (!entry.texture) entry.texture = std::make_unique<Texture>();
    entry.texture->Upload(image.width, image.height, image.rgba.data(), false, false);
    entry.content = std::move(content);
    return entry.texture.get();
}

void RenderTextures::BeginFrame() {
    for (auto& [owner, entry] : texts_) entry.used = false;
}

void RenderTextures::EndFrame() {
    for (auto it = texts_.begin(); it != texts_.end();)
        it = it->second.used ? std::next(it) : texts_.erase(it);
}

}  // namespace engine
