#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldCodec.h"
#include "engine/math/Color.h"

namespace engine {

// The pictures the engine can draw by itself; written in data by name ("rounded-rect").
enum class SpriteShape {
    Solid,
    Circle,
    Ring,
    RoundedRect,
    Coin,
    Hand,
    Arrow,
    Shine,
    Star,
    Cross,
    Gear,
    Lock
};

const char* SpriteShapeName(SpriteShape shape);

// One named sprite: a shape drawn in one colour at a pixel size.
struct SpriteDefinition {
    std::string name;
    SpriteShape shape = SpriteShape::Solid;
    Color color = Color::White();
    int width = 64;
    int height = 64;
};

// Every sprite the UI may name, from one data file. Names are unique.
struct SpriteAtlas {
    static constexpr const char* DefaultPath = "ui/Sprites.json";

    std::vector<SpriteDefinition> sprites;

    const SpriteDefinition* Find(const std::string& name) const;
};

template <>
struct FieldCodec<SpriteShape> {
    static bool Read(const Json& j, SpriteShape& out, LoadContext& ctx, const std::string& path);
};

// Reads the entries and refuses empty and repeated names.
template <>
struct FieldCodec<std::vector<SpriteDefinition>> {
    static bool Read(const Json& j, std::vector<SpriteDefinition>& out, LoadContext& ctx,
                     const std::string& path);
};

}  // namespace engine
