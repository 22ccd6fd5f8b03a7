#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Textures drawn by code rather than loaded: grey patterns that the renderer multiplies with
// a renderer's colour, and a few white-on-clear shapes for screen and world sprites.
class ProceduralTexture {
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows bottom-up, as GL reads them

    // Patterns: "checker", "stripes", "bricks", "noise", "grid", "planks". Shapes: "white",
    // "circle", "ring", "rounded", "coin", "hand", "arrow", "star",
    // "shine", "cross". False for an unknown name.
    static bool Generate(const std::string& name, ProceduralTexture& out);
    static bool IsKnown(const std::string& name);
    static const std::vector<std::string>& Names();
};

}  // namespace engine
