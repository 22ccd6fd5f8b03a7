#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/ObjectId.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpritePainter.h"

namespace engine {

// The textures a frame draws with, made at first use and kept: procedural textures by name,
// sprites by what their picture depends on, and one texture per label, drawn again only when the
// label's text or style changed and let go when the label was not drawn in a frame.
class RenderTextures {
public:
    // Opens the fonts; false with one clear error.
    bool Initialize(std::string* error);

    // A procedural texture; white for an empty or unknown name.
    Texture& Named(const std::string& name);
    // A sprite's picture; white for none.
    Texture& Sprite(const SpriteDefinition* sprite);
    // The sprite's painted pixels, rows from the top (for testing what a picture covers).
    const SpritePixels& SpritePicture(const SpriteDefinition& sprite);
    // A texture holding `text` (white; tint it with the quad's colour) for the label `owner`;
    // null for no text.
    Texture* Text(ObjectId owner, const std::string& text, int pixelSize, bool bold,
                  FontLibrary::LineAlign align = FontLibrary::LineAlign::Center);

    // Labels not asked for between BeginFrame and EndFrame lose their textures.
    void BeginFrame();
    void EndFrame();

private:
    struct CachedText {
        std::unique_ptr<Texture> texture;
        std::string content;  // the style and text drawn into the texture
        bool used = false;
    };
    static std::string SpriteKey(const SpriteDefinition& sprite);

    FontLibrary fonts_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
    std::unordered_map<ObjectId, CachedText> texts_;
    std::unordered_map<std::string, std::unique_ptr<Texture>> sprites_;
    std::unordered_map<std::string, SpritePixels> pictures_;
};

}  // namespace engine
