#pragma once

#include <cstdint>
#include <vector>

namespace tools {

// The program's icon: a three-storey shop building with awnings and a coin, on a sky-blue rounded
// square. Drawn from shapes, so every size is sharp rather than scaled from another.
class IconPainter {
public:
    // size x size pixels, RGBA, 8 bits a channel, rows from the top; corners are transparent.
    static std::vector<uint8_t> Paint(int size);
};

}  // namespace tools
