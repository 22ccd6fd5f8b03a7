#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Pictures the renderer paints on the CPU at first use (sprites, procedural textures), kept in
// the start-up cache: painting them was most of the first frame's time. The same `key` always
// paints the same picture; `paint` runs only when no whole copy is kept.
class PaintCache {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };

    static Picture Get(const std::string& what, const std::string& key,
                       const std::function<Picture()>& paint);
};

}  // namespace engine
