#pragma once

#include "engine/data/FieldCodec.h"

namespace engine {

// Where text sits in its box; written in data by name ("middle-center").
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

const char* TextAlignmentName(TextAlignment alignment);

template <>
struct FieldCodec<TextAlignment> {
    static bool Read(const Json& j, TextAlignment& out, LoadContext& ctx, const std::string& path);
};

}  // namespace engine
