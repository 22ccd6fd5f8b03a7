/*
 * Measures text by rendering it with the font library and scanning the alpha of the picture. Of
 * finds the ink box and adds the cap height, which CapHeight takes from a rendered capital H. Both
 * keep their results for the life of the object, empty ones included, so Open belongs before the
 * first measurement.
 */
#include "app/tools/TextMetrics.h"

#include <algorithm>

namespace app {

namespace {

// Coverage below a quarter is the soft edge of a glyph, not what the eye reads.
constexpr uint8_t kInk = 64;

struct Ink {
    int left, bottom, right, top;  // pixels, right and top exclusive; left >= right when none
};

Ink FindInk(const engine::FontLibrary::Image& image) {
    // Starts inside out, so a picture without ink keeps left >= right.
    Ink ink{image.width, image.height, 0, 0};
    // Alpha is the last of four bytes per pixel: in a picture 10 wide, x = 2, y = 1 reads byte (10
    // + 2) * 4 + 3 = 51. Row 0 counts as the bottom.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] >= kInk) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::min(ink.bottom, y);
                ink.top = std::max(ink.top, y + 1);
            }
    return ink;
}

}  // namespace

bool TextMetrics::Open(std::string* error) {
    return fonts_.Open(error);
}

float TextMetrics::CapHeight(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = capHeights_.find(key); it != capHeights_.end()) return it->second;
    const engine::FontLibrary::Image image = fonts_.Render("H", pixelSize, bold);
    const Ink ink = FindInk(image);
    // Ink 20 rows tall in a picture of 32 gives 0.625; no picture or no ink gives 0.
    const float cap = image.height > 0 && ink.top > ink.bottom
                          ? static_cast<float>(ink.top - ink.bottom) / static_cast<float>(image.height)
                          : 0.0f;
    capHeights_[key] = cap;
    return cap;
}

TextMetrics::Measure TextMetrics::Of(const std::string& text, int pixelSize, bool bold) {
    const auto key = std::make_tuple(text, pixelSize, bold);
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    Measure m;
    const engine::FontLibrary::Image image = fonts_.Render(text, pixelSize, bold);
    if (image.width > 0 && image.height > 0) {
        const Ink ink = FindInk(image);
        m.width = image.width;
        m.height = image.height;
        // Text that leaves no ink keeps its picture size but has zero ink fractions, so empty() is
        // true for it.
        if (ink.right > ink.left) {
            const auto w = static_cast<float>(image.width), h = static_cast<float>(image.height);
            m.inkLeft = static_cast<float>(ink.left) / w;
            m.inkRight = static_cast<float>(ink.right) / w;
            m.inkBottom = static_cast<float>(ink.bottom) / h;
            m.inkTop = static_cast<float>(ink.top) / h;
        }
        m.capHeight = CapHeight(pixelSize, bold);
    }
    measured_[key] = m;
    return m;
}

}  // namespace app
