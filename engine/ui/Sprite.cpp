/*
 * Turns a sprite name from data into a Sprite tied to the default atlas, after checking that the
 * atlas holds the name; null gives an empty Sprite.
 */
#include "engine/ui/Sprite.h"

namespace engine {

bool FieldCodec<Sprite>::Read(const Json& j, Sprite& out, LoadContext& ctx, const std::string& path) {
    if (j.is_null()) {
        out = Sprite{};
        return true;
    }
    std::string name;
    if (!FieldCodec<std::string>::Read(j, name, ctx, path)) return false;
    auto atlas = std::static_pointer_cast<const SpriteAtlas>(
        ctx.LoadAsset(path, SpriteAtlas::DefaultPath, typeid(SpriteAtlas)));
    if (!atlas) return false;
    if (!atlas->Find(name)) {
        ctx.Error(path, "unknown sprite '" + name + "' (not in " + SpriteAtlas::DefaultPath + ")");
        return false;
    }
    // Failed reads return before this point and leave out as it was.
    out = Sprite(std::move(name), std::move(atlas));
    return true;
}

}  // namespace engine
