#pragma once

#include <string>

#include "engine/data/FieldCodec.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {

// A picture named in the sprite atlas. In data a sprite is its name (null for none); a name
// the atlas does not hold is a data error.
struct Sprite {
    std::string name;
    AssetRef<SpriteAtlas> atlas;

    Sprite() = default;
    explicit Sprite(std::string spriteName, AssetRef<SpriteAtlas> from = nullptr)
        : name(std::move(spriteName)), atlas(std::move(from)) {}

    bool IsNull() const { return name.empty(); }
    // The entry in its atlas; null for no sprite or one made in code without an atlas.
    const SpriteDefinition* Definition() const { return atlas ? atlas->Find(name) : nullptr; }

    bool operator==(const Sprite& o) const { return name == o.name; }
};

template <>
struct FieldCodec<Sprite> {
    static bool Read(const Json& j, Sprite& out, LoadContext& ctx, const std::string& path);
};

}  // namespace engine
