/*
 * Turns sprite data into checked atlas entries and looks them up by name. The list reader hands
 * each array element to the load context as a record, then checks its name and size. Shape names
 * are read by comparing the text with the names that are also used for error messages, so reading
 * and reporting cannot drift apart. Errors go to the load context with the path of the entry, and
 * the return value tells the caller whether the value was accepted.
 */
#include "engine/ui/SpriteAtlas.h"

#include <set>

namespace engine {

namespace {
// Has to list each enumerator by hand: a shape left out here is refused when read from data and is
// missing from the list of known names.
constexpr SpriteShape AllShapes[] = {SpriteShape::Solid,       SpriteShape::Circle, SpriteShape::Ring,
                                     SpriteShape::RoundedRect, SpriteShape::Coin,   SpriteShape::Hand,
                                     SpriteShape::Arrow,       SpriteShape::Shine,  SpriteShape::Star,
                                     SpriteShape::Cross,       SpriteShape::Gear,   SpriteShape::Lock};
}  // namespace

// These strings are the data format, so changing one breaks data that uses it.
const char* SpriteShapeName(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::Solid:
            return "solid";
        case SpriteShape::Circle:
            return "circle";
        case SpriteShape::Ring:
            return "ring";
        case SpriteShape::RoundedRect:
            return "rounded-rect";
        case SpriteShape::Coin:
            return "coin";
        case SpriteShape::Hand:
            return "hand";
        case SpriteShape::Arrow:
            return "arrow";
        case SpriteShape::Shine:
            return "shine";
        case SpriteShape::Star:
            return "star";
        case SpriteShape::Cross:
            return "cross";
        case SpriteShape::Gear:
            return "gear";
        case SpriteShape::Lock:
            return "lock";
    }
    // Reached only for a value that is no enumerator.
    return "?";
}

// Compares names exactly, from the front, and returns null when none matches. The pointer refers
// into `sprites`, so changing that vector can leave it dangling.
const SpriteDefinition* SpriteAtlas::Find(const std::string& name) const {
    for (const SpriteDefinition& s : sprites)
        if (s.name == name) return &s;
    return nullptr;
}

// Leaves `out` as it was on failure.
bool FieldCodec<SpriteShape>::Read(const Json& j, SpriteShape& out, LoadContext& ctx,
                                   const std::string& path) {
    std::string name;
    if (!FieldCodec<std::string>::Read(j, name, ctx, path)) return false;
    for (SpriteShape s : AllShapes) {
        if (name == SpriteShapeName(s)) {
            out = s;
            return true;
        }
    }
    std::string known;
    for (SpriteShape s : AllShapes) known += std::string(known.empty() ? "" : ", ") + SpriteShapeName(s);
    ctx.Error(path, "unknown sprite shape '" + name + "' (known: " + known + ")");
    return false;
}

bool FieldCodec<std::vector<SpriteDefinition>>::Read(const Json& j, std::vector<SpriteDefinition>& out,
                                                     LoadContext& ctx, const std::string& path) {
    if (!j.is_array()) return ctx.Error(path, "expected a list, found " + JsonTypeName(j)), false;
    // Sizes the list once, so the entries stay in place while they are filled; each starts with
    // the defaults, white and 64 by 64.
    out.assign(j.size(), SpriteDefinition{});
    bool ok = true;
    std::set<std::string> seen;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string at = path + "/" + std::to_string(i);
        // The read stands left of `&&` so that it still runs after an earlier entry failed, and
        // one load reports the errors of the whole list.
        ok = ctx.ReadRecord(j[i], &out[i], typeid(SpriteDefinition), at) && ok;
        if (out[i].name.empty()) {
            ctx.Error(at + "/name", "a sprite needs a name");
            ok = false;
        } else if (!seen.insert(out[i].name).second) {
            ctx.Error(at + "/name", "the sprite name '" + out[i].name + "' is used twice");
            ok = false;
        }
        // Both limits are allowed: 1024 passes, 1025 does not.
        if (out[i].width < 1 || out[i].height < 1 || out[i].width > 1024 || out[i].height > 1024) {
            ctx.Error(at, "a sprite's width and height must be from 1 to 1024 pixels");
            ok = false;
        }
    }
    return ok;
}

}  // namespace engine
