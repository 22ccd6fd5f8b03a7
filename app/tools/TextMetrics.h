#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/render/FontLibrary.h"

namespace app {

// What the fonts make of a text: the size of its picture and where the ink lies in it, as the
// renderer would draw it. Measured once per text, size and weight.
class TextMetrics {
public:
    struct Measure {
        int width = 0;  // the picture, pixels
        int height = 0;
        // The ink as fractions of the picture, from its bottom-left corner: 0 to 1.
        float inkLeft = 0, inkBottom = 0, inkRight = 0, inkTop = 0;
        // The height of a capital letter as a fraction of one line of the picture.
        float capHeight = 0;
        bool empty() const { return width == 0 || inkRight <= inkLeft || inkTop <= inkBottom; }
    };

    // False with the reason when the fonts cannot be opened.
    bool Open(std::string* error);
    Measure Of(const std::string& text, int pixelSize, bool bold);

private:
    float CapHeight(int pixelSize, bool bold);

    engine::FontLibrary fonts_;
    std::map<std::tuple<std::string, int, bool>, Measure> measured_;
    std::map<std::pair<int, bool>, float> capHeights_;
};

}  // namespace app
