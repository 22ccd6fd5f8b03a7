/*
 * Converts text alignments to and from their data names, with the enum value as the index into one
 * table in both directions.
 */
#include "engine/ui/TextAlignment.h"

namespace engine {

namespace {
// The order must match the enum: MiddleCenter is 4, and Names[4] is "middle-center".
constexpr const char* Names[] = {"upper-left",  "upper-center",  "upper-right",
                                 "middle-left", "middle-center", "middle-right",
                                 "lower-left",  "lower-center",  "lower-right"};
}  // namespace

const char* TextAlignmentName(TextAlignment alignment) {
    return Names[static_cast<int>(alignment)];
}

bool FieldCodec<TextAlignment>::Read(const Json& j, TextAlignment& out, LoadContext& ctx,
                                     const std::string& path) {
    std::string name;
    if (!FieldCodec<std::string>::Read(j, name, ctx, path)) return false;
    // The bound is the length of Names, so a new alignment changes both.
    for (int i = 0; i < 9; ++i) {
        if (name == Names[i]) {
            out = static_cast<TextAlignment>(i);
            return true;
        }
    }
    ctx.Error(path,
              "unknown text alignment '" + name + "' (upper-, middle- or lower- with left, center or right)");
    return false;
}

}  // namespace engine
