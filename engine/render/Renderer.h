#pragma once

#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace engine {

// A procedural texture's name as designer data writes it; checked when it is read.
struct TextureName {
    std::string value;
};

// What every drawn mesh has: a shape, a colour and an optional procedural texture that is
// tiled by textureScale and shifted by textureOffset (scrolling decor moves the offset).
// Drawn only while enabled and on an active scene object.
class Renderer : public Behaviour {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Color color = Color::White();
    std::string texture;  // a ProceduralTexture name; empty for plain colour
    Vector2 textureScale{1, 1};
    Vector2 textureOffset;

    const Vector2& TextureOffset() const { return textureOffset; }
    void SetTextureOffset(const Vector2& offset) { textureOffset = offset; }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    void SetTextureName(TextureName name) { texture = std::move(name.value); }

protected:
    Renderer() = default;
};

}  // namespace engine
